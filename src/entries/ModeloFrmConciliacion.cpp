/*
 * Fills, checks and drives the boxes of a balancing entry, from the proposed values up to the
 * command that saves them. Cargar puts in the defaults, the reconciliation date, the negated
 * difference and the business units, and choosing a unit asks the numbering for a voucher number.
 * After that CampoValida judges one box at a time, whether called from the Enter key, from a pick
 * in a list or from the full check in DatosValidos. It reports through error_, which callers must
 * read before validating another box, since each call resets it. The view learns of new state
 * through the cambiado signal.
 */
#include "entries/ModeloFrmConciliacion.h"

#include "core/Busquedas.h"
#include "core/Fechas.h"
#include "core/Formatos.h"
#include "entries/Mensajes.h"
#include "entries/Talonario.h"
#include "platform/Comunes.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"

namespace trelvada::asientos {

namespace {

// Case is ignored because box names are written in mixed forms: the box is "CuentaContra" while
// its check asks for "CUENTACONTRA".
bool esCampo(const QString& campo, const char* nombre) {
    return campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

// An amount as plain text with the locale's decimal mark and no more decimals than it needs.
QString textoSimple(Moneda m) {
    // Starts at four decimals and drops one for each trailing zero of the ten-thousandths. For
    // 12.5 the value is 125000: three zeros go, one decimal stays. Zero would divide for ever, so
    // the test on decimales ends the loop with none.
    int decimales = 4;
    for (qint64 v = m.diezmilesimos(); decimales > 0 && v % 10 == 0; v /= 10) --decimales;
    return m.texto(decimales, false);
}

}  // namespace

TrasGrabarAsiento& TrasGrabarAsiento::ninguno() {
    struct Ninguno : TrasGrabarAsiento {
        bool asientoGrabado(const QString&, const QString&, const QString&, const QString&) override {
            return true;
        }
        void asientoAnulado() override {}
    };
    static Ninguno ninguno;
    return ninguno;
}

ModeloFrmConciliacion::ModeloFrmConciliacion(core::Sesion& sesion, Numeracion& numeracion,
                                             ContextoPrincipal principal, QObject* padre)
    : ModeloFrmConciliacion(sesion, numeracion, std::move(principal), TrasGrabarAsiento::ninguno(), padre) {}

ModeloFrmConciliacion::ModeloFrmConciliacion(core::Sesion& sesion, Numeracion& numeracion,
                                             ContextoPrincipal principal, TrasGrabarAsiento& tras,
                                             QObject* padre)
    : QObject(padre),
      sesion_(sesion),
      numeracion_(numeracion),
      principal_(std::move(principal)),
      tras_(tras) {
    // DataField picks the branch of CampoValida that checks the box. Tag picks the lookup that
    // ConsultarCampo opens, and an empty one means the box has none. The last argument is only the
    // starting state: ProponerNumero later switches branch, number and letter on or off.
    const auto caja = [](const char* campo, const char* tag, int largo, bool habilitada) {
        CajaTexto c;
        c.DataField = QLatin1String(campo);
        c.Tag = QLatin1String(tag);
        c.MaxLength = largo;
        c.habilitada = habilitada;
        return c;
    };
    TxtFields.agregar(kTC, caja("TC", "VT_TA_CPTE", 4, true));
    TxtFields.agregar(kSucursal, caja("SUCURSAL", "", 4, false));
    TxtFields.agregar(kNumero, caja("NUMERO", "", 8, false));
    TxtFields.agregar(kLetra, caja("LETRA", "", 1, false));
    TxtFields.agregar(kCuentaContra, caja("CuentaContra", "MA_CUENTAS", 20, true));
    TxtFields.agregar(kFecha, caja("Fecha", "FECHA", 10, true));
    TxtFields.agregar(kImporte, caja("Importe", "", 0, false));
    TxtFields.agregar(kCuenta, caja("Cuenta", "MA_CUENTAS", 20, false));
    TxtFields.agregar(kObservaciones, caja("Observaciones", "", 254, true));
}

void ModeloFrmConciliacion::Cargar() {
    Inicializa(false);
    unidadHabilitada = true;
    emit cambiado();
}

// The voucher type goes in first because ProponerNumero reads it from its box. The units come
// last, and choosing the first of them proposes the number again, this time for that unit.
void ModeloFrmConciliacion::Inicializa(bool) {
    // Each step of the window's set-up stands alone: a failing one is skipped.
    saltarSiFalla([&] { TxtFields.fijarTexto(QStringLiteral("TC"), TC_DEFAULT); });
    if (!TC_DEFAULT.isEmpty())
        saltarSiFalla([&] {
            ProponerNumero();
            lblTC = ClsUtilidades::ValorNulo(
                sesion_.datos.ValorCampo(QStringLiteral("VT_TA_CPTE"), TC_DEFAULT,
                                         QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO")));
        });
    if (!CUENTA_DEFAULT.isEmpty())
        saltarSiFalla([&] {
            TxtFields.fijarTexto(QStringLiteral("CUENTA"), CUENTA_DEFAULT);
            lblcuenta = ClsUtilidades::ValorNulo(
                sesion_.datos.ValorCampo(QStringLiteral("MA_CUENTAS"), CUENTA_DEFAULT,
                                         QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO")));
        });
    saltarSiFalla([&] { TxtFields.fijarTexto(QStringLiteral("FECHA"), principal_.fechaConciliacion); });
    // The entry has to cancel the difference, so the sign is turned: a difference of 150.25 is
    // proposed as minus 150.25.
    saltarSiFalla(
        [&] { TxtFields.fijarTexto(QStringLiteral("IMPORTE"), textoSimple(-principal_.diferencia)); });
    saltarSiFalla([&] {
        TxtFields.fijarTexto(QStringLiteral("Observaciones"), QStringLiteral("Conciliacion manual"));
    });
    saltarSiFalla([&] { CargarUnidadesNegocio(QString()); });
    emit cambiado();
}

// Gets the code back from the row's text, whose first four characters hold it, so rows must keep
// the layout CargarUnidadesNegocio gives them. With no valid choice the result is an empty string.
QString ModeloFrmConciliacion::UnidadElegida() const {
    if (unidadElegida < 0 || unidadElegida >= cboUNegocio.size()) return {};
    return cboUNegocio.at(unidadElegida).left(4).trimmed();
}

// Asks for a number for the type and unit now on screen and overwrites branch, number and letter,
// including anything typed there. The boxes are written only after the call returns, so if it
// throws they keep what they had.
void ModeloFrmConciliacion::ProponerNumero() {
    QString sucursal, numero, letra;
    bool permite = false;
    numeracion_.Obtener_Nro_Comprobante(TxtFields.texto(QStringLiteral("TC")), sucursal, numero, letra,
                                        permite, true, UnidadElegida(), false);
    TxtFields.fijarTexto(QStringLiteral("SUCURSAL"), sucursal);
    TxtFields.fijarTexto(QStringLiteral("NUMERO"), numero);
    TxtFields.fijarTexto(QStringLiteral("LETRA"), letra);
    // The numbering decides through permite whether the three boxes may be edited by hand.
    for (const char* campo : {"SUCURSAL", "NUMERO", "LETRA"})
        TxtFields.habilitar(QLatin1String(campo), permite);
}

// Builds the list from two queries: first the given unit, or the current user's when none is
// given, then the units whose code starts with A. Each query is guarded apart, so if one fails the
// rows of the other still appear. Row 0 is then chosen, which also proposes a number.
void ModeloFrmConciliacion::CargarUnidadesNegocio(const QString& unidad) {
    cboUNegocio.clear();
    unidadElegida = -1;
    QString primera;
    saltarSiFalla([&] {
        Recordset rs =
            unidad.isEmpty()
                ? sesion_.datos.AbrirConsulta(
                      QStringLiteral("SELECT u.UNegocio AS Codigo, n.Descripcion AS Descripcion FROM "
                                     "ta_usuarios u JOIN v_ta_unidadnegocio n ON u.unegocio = n.codigo "
                                     "WHERE u.nombre = ?"),
                      {sesion_.UsuarioActual})
                : sesion_.datos.AbrirConsulta(
                      QStringLiteral("SELECT codigo AS Codigo, descripcion AS Descripcion FROM "
                                     "v_ta_unidadnegocio WHERE codigo = ?"),
                      {ClsUtilidades::CodigoAncho(unidad, 4)});
        // Leaves only this step: the second query still runs, and with primera empty it skips no
        // unit.
        if (rs.Eof()) return;
        const QString codigo = rs.Texto(QStringLiteral("Codigo"));
        cboUNegocio << ClsUtilidades::AjustarLargo(codigo, 4) + QLatin1Char(' ') +
                           rs.Texto(QStringLiteral("Descripcion"));
        primera = ClsUtilidades::CodigoAncho(codigo, 4);
    });
    saltarSiFalla([&] {
        Recordset rs = sesion_.datos.AbrirConsulta(
            QStringLiteral("Select * from v_ta_unidadnegocio where codigo like 'A%' order by codigo"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codigo = rs.Texto(QStringLiteral("codigo"));
            // This unit already stands at the top of the list, so it is not added twice.
            if (!primera.isEmpty() && codigo.compare(primera, Qt::CaseInsensitive) == 0) continue;
            cboUNegocio << ClsUtilidades::AjustarLargo(codigo, 4) + QLatin1Char(' ') +
                               rs.Texto(QStringLiteral("descripcion"));
        }
    });
    emit cambiado();
    if (!cboUNegocio.isEmpty()) ElegirUnidad(0);
}

void ModeloFrmConciliacion::ElegirUnidad(int indice) {
    // Must be set before ProponerNumero, which reads the unit through UnidadElegida.
    unidadElegida = indice;
    saltarSiFalla([&] { ProponerNumero(); });
    emit cambiado();
}

void ModeloFrmConciliacion::pedirFoco(int indice) {
    foco = indice;
    emit cambiado();
}

void ModeloFrmConciliacion::avisar(const QString& mensaje, int estiloMensaje, const QString& titulo) {
    sesion_.dialogos.mensaje(mensaje, estiloMensaje, titulo);
}

// Raises error_, shows the box and sends the focus back. It returns nothing, so that CampoValida
// can write "return fallar(...)" and leave at the first broken rule.
void ModeloFrmConciliacion::fallar(int indice, const QString& mensaje) {
    error_ = true;
    avisar(mensaje, estilo::kCritico, trelvada::mensajes::kTituloKxAvisoUsuario);
    // A disabled box cannot take the focus back.
    if (TxtFields.habilitada(TxtFields.caja(indice).DataField)) pedirFoco(indice);
}

// Checks one box by its DataField and, when the value passes, may rewrite it in its normal form
// and fill the label beside it. A box with no branch here, such as Observaciones, passes as it is.
void ModeloFrmConciliacion::CampoValida(int indice) {
    error_ = false;
    const QString campo = TxtFields.caja(indice).DataField;
    const QString texto = TxtFields.texto(indice);
    try {
        if (esCampo(campo, "Fecha")) {
            const auto fecha = ClsUtilidades::FechaSQL(texto);
            if (!fecha) return fallar(indice, trelvada::mensajes::kFormatoDeFechaNoValido);
            if (!core::ValidaFechaOperativa(sesion_, *fecha))
                return fallar(indice, trelvada::mensajes::kFechaFueraDeRangoOperativo);
            // The reconciliation's own date is still accepted, only later ones are refused. If
            // that date cannot be read there is no limit to compare with and this check is
            // skipped.
            const auto conciliacion = ClsUtilidades::FechaSQL(principal_.fechaConciliacion);
            if (conciliacion && *fecha > *conciliacion)
                return fallar(indice, mensajes::fechaPosteriorALaConciliacion(
                                          conciliacion->toString(comun::kFormatoFecha)));
        } else if (esCampo(campo, "Cuenta")) {
            if (texto.trimmed().isEmpty()) {
                lblcuenta = QStringLiteral("...");
                return fallar(indice, mensajes::kIngreseCuenta);
            }
            // Works on a copy, so a refused account leaves the box as it was typed. The text is
            // written back only after both checks pass.
            QString cuenta = texto;
            Recordset rs;
            if (!core::ExisteCuenta(sesion_, cuenta, &rs)) {
                lblcuenta = QStringLiteral("...");
                return fallar(indice, mensajes::kCuentaIncorrecta);
            }
            if (rs.Texto(QStringLiteral("MedioDePago")).compare(QLatin1String("DB"), Qt::CaseInsensitive) !=
                0) {
                lblcuenta = QStringLiteral("...");
                return fallar(indice, mensajes::kCuentaNoBancaria);
            }
            TxtFields.fijarTexto(indice, cuenta);
            lblcuenta = rs.Texto(QStringLiteral("Descripcion"));
        } else if (esCampo(campo, "Importe")) {
            // Tells apart the two ways of failing: a number too large to hold gets its own
            // message, and other unreadable text is asked for as a number.
            bool fuera = false;
            const auto importe = Moneda::leerTexto(texto, QLocale(), &fuera);
            if (!importe)
                return fallar(indice, fuera ? Moneda::mensajeFueraDeRango(texto.trimmed())
                                            : trelvada::mensajes::kIngreseValorNumerico);
            TxtFields.fijarTexto(
                indice, core::FmtMoneda(sesion_, *importe, core::decimales::kConfigurados, false, 0));
        } else if (esCampo(campo, "TC")) {
            // Cleared before the checks, so a refused type does not keep the description of the
            // earlier one.
            lblTC = QStringLiteral("...");
            if (texto.trimmed().isEmpty()) return fallar(indice, mensajes::kIngreseTipoComprobante);
            if (!sesion_.datos.BuscarRegistro(QStringLiteral("VT_TA_CPTE"), texto.trimmed(),
                                              QStringLiteral("CODIGO")))
                return fallar(indice, mensajes::kTcNoValido);
            lblTC = ClsUtilidades::ValorNulo(
                sesion_.datos.ValorCampo(QStringLiteral("VT_TA_CPTE"), texto.trimmed(),
                                         QStringLiteral("Descripcion"), QStringLiteral("CODIGO")));
            // In the full check a new proposal would overwrite the branch, number and letter the
            // user is about to save, so it is made only when the type box is validated by itself.
            if (!chequeoTotal_) ProponerNumero();
        } else if (esCampo(campo, "SUCURSAL") || esCampo(campo, "NUMERO")) {
            if (texto.trimmed().isEmpty()) return fallar(indice, mensajes::kIngreseNumeroComprobante);
            bool esNumero = false;
            texto.trimmed().toLongLong(&esNumero);
            // Only text that reads as a whole number is refitted, to 4 places for the branch and 8
            // for the number, the same widths as their boxes. Something like "A12" stays as typed.
            if (esNumero)
                TxtFields.fijarTexto(indice, detalle::relleno(detalle::numero(texto.trimmed()),
                                                              esCampo(campo, "SUCURSAL") ? 4 : 8));
        } else if (esCampo(campo, "LETRA")) {
            if (texto.trimmed().isEmpty()) return fallar(indice, mensajes::kIngreseNumeroComprobante);
        } else if (esCampo(campo, "CUENTACONTRA")) {
            lblCuentaContra = QStringLiteral("...");
            if (texto.trimmed().isEmpty()) return fallar(indice, mensajes::kIngreseContrapartida);
            QString cuenta = texto;
            Recordset rs;
            if (!core::ExisteCuenta(sesion_, cuenta, &rs)) return fallar(indice, mensajes::kCuentaNoValida);
            // An account with a nonzero Titulo cannot be the counterpart; the list in
            // ConsultarCampo filters on the same column.
            if (rs.Entero(QStringLiteral("Titulo")) != 0)
                return fallar(indice, mensajes::kContrapartidaNoImputable);
            TxtFields.fijarTexto(indice, cuenta);
            lblCuentaContra = rs.Texto(QStringLiteral("Descripcion"));
        }
    } catch (const ErrorTrelvada& e) {
        // A failure while checking counts as a refused value, so DatosValidos cannot pass a box
        // that was never fully checked.
        error_ = true;
        sesion_.util.DialogoError(e.info(), QStringLiteral("CampoValida"));
    }
    emit cambiado();
}

// Validates the boxes in turn and stops at the first refusal, so the user sees one message and the
// focus stays on that box. chequeoTotal_ is up meanwhile, to keep CampoValida from changing the
// voucher number.
bool ModeloFrmConciliacion::DatosValidos() {
    chequeoTotal_ = true;
    bool valido = true;
    for (int i : TxtFields.indices()) {
        CampoValida(i);
        if (error_) {
            valido = false;
            break;
        }
    }
    chequeoTotal_ = false;
    return valido;
}

// Moves on only from a box that passed. Observaciones keeps the focus, and a negative index from
// PasarSiguienteCampo means there is nowhere to go.
void ModeloFrmConciliacion::TeclaAceptar(int indice) {
    CampoValida(indice);
    if (error_ || indice == kObservaciones) return;
    const int siguiente = TxtFields.PasarSiguienteCampo(indice);
    if (siguiente >= 0) pedirFoco(siguiente);
}

void ModeloFrmConciliacion::RecibeFoco(int indice) {
    // Kept apart from foco because ConsultarCampo works on the last box that really received the
    // focus, while foco also changes when a move is merely requested.
    ultimaCaja = indice;
    foco = indice;
    consultarHabilitado = !TxtFields.caja(indice).Tag.isEmpty();
    emit cambiado();
}

// Adds the slash once the day or the month is complete: "05" becomes "05/" and "05/03" becomes
// "05/03/". Other lengths come back unchanged.
QString ModeloFrmConciliacion::AntesDeTeclaFecha(const QString& texto) {
    return texto.size() == 2 || texto.size() == 5 ? texto + QLatin1Char('/') : texto;
}

// Opens the lookup that the box's Tag names, puts the choice in the box and validates it as if
// Enter had been pressed. Does nothing until some box has had the focus.
void ModeloFrmConciliacion::ConsultarCampo() {
    if (ultimaCaja < 0) return;
    const int indice = ultimaCaja;
    bool rechazada = false;
    saltarSiFalla([&] {
        const QString tag = TxtFields.caja(indice).Tag;
        if (tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0) {
            const auto inicial = ClsUtilidades::FechaSQL(TxtFields.texto(indice));
            // An unreadable date opens the picker with a null date, and leaving it without a
            // choice empties the box.
            TxtFields.fijarTexto(indice,
                                 sesion_.util.ElegirFecha(inicial.value_or(QDate())).value_or(QString()));
        } else if (tag.compare(QLatin1String("MA_CUENTAS"), Qt::CaseInsensitive) == 0 ||
                   tag.compare(QLatin1String("VT_TA_CPTE"), Qt::CaseInsensitive) == 0) {
            PedidoLista pedido;
            pedido.columnaClave = QStringLiteral("CODIGO");
            if (tag.compare(QLatin1String("MA_CUENTAS"), Qt::CaseInsensitive) == 0) {
                pedido.titulo = QStringLiteral("Cuentas");
                pedido.sentencia = QStringLiteral(
                    "SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE (MEDIODEPAGO='' or MEDIODEPAGO IS "
                    "NULL) AND "
                    "(TIPOVISTA = '' OR TIPOVISTA IS NULL) and titulo = 0");
            } else {
                pedido.titulo = QStringLiteral("Comprobantes");
                pedido.sentencia = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM VT_TA_CPTE");
            }
            const auto eleccion = sesion_.dialogos.elegirDeLista(pedido);
            // A list the database refused said so: the box keeps what it had.
            rechazada = sesion_.dialogos.listaRechazada();
            // Closing the list without choosing clears the box, unlike a refused list, which
            // leaves it alone.
            if (!rechazada) TxtFields.fijarTexto(indice, eleccion ? eleccion->clave : QString());
        }
    });
    // The focus is asked for first because TeclaAceptar may move it on to the next box; the other
    // way round it would be pulled back here.
    pedirFoco(indice);
    if (!rechazada) TeclaAceptar(indice);
}

void ModeloFrmConciliacion::EjecutarAccion(const QString& accion) {
    // Lowered before every command, so a true left by an earlier one is not taken for the result
    // of this one. An unknown command does nothing more.
    Aceptar = false;
    if (accion.compare(QLatin1String("GRABAR"), Qt::CaseInsensitive) == 0) {
        Grabar();
    } else if (accion.compare(QLatin1String("CONSULTAR"), Qt::CaseInsensitive) == 0) {
        ConsultarCampo();
    } else if (accion.compare(QLatin1String("SALIR"), Qt::CaseInsensitive) == 0) {
        visible = false;
        emit ocultar();
    }
}

}  // namespace trelvada::asientos
