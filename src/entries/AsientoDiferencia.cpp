#include "entries/AsientoDiferencia.h"

#include <QSet>

#include "core/Configuracion.h"
#include "core/Formatos.h"
#include "entries/Mensajes.h"
#include "ledger/LibroMayor.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "reconciliation/matching/TextoVinculo.h"
#include "reconciliation/matching/VentanaMatching.h"
#include "reconciliation/store/AlmacenConciliacion.h"
#include "reconciliation/window/BotonesHermanos.h"
#include "reconciliation/window/CabeceraTrelvada.h"
#include "reconciliation/window/FilaDeLinea.h"

namespace trelvada::asientos {

namespace {

// Both sides as they were before the entry (the rows the lists hide included), to put back when its
// transaction rolls back.
class CopiaListas {
  public:
    explicit CopiaListas(const PrincipalAsiento& p)
        : p_(p),
          izquierda_(p.izquierda.coleccion().begin(), p.izquierda.coleccion().end()),
          derecha_(p.derecha.coleccion().begin(), p.derecha.coleccion().end()) {}
    void restaurar() const {
        volver(p_.izquierda, izquierda_);
        volver(p_.derecha, derecha_);
    }

  private:
    static void volver(conciliacion::ListaConciliacion& lista,
                       const std::vector<conciliacion::FilaLista>& filas) {
        lista.vaciar();
        lista.agregar(filas);
    }
    const PrincipalAsiento& p_;
    std::vector<conciliacion::FilaLista> izquierda_, derecha_;
};

// What the window's save runs inside the entry's transaction: the posted line joins the left list
// and the reconciliation. The match follows the commit.
class LineaTrasAsiento : public TrasGrabarAsiento {
  public:
    LineaTrasAsiento(core::Sesion& sesion, const PrincipalAsiento& principal, AccionesAsiento& acciones)
        : sesion_(sesion), principal_(principal), acciones_(acciones) {}

    bool asientoGrabado(const QString& tc, const QString& sucursal, const QString& numero,
                        const QString& letra) override {
        copia_.emplace(principal_);
        nueva_.reset();
        std::optional<LineaDiario> linea;
        {
            Recordset rs = mayor::LibroMayor(sesion_.datos).lineasDeComprobante(tc, sucursal, numero, letra);
            if (!rs.Eof()) linea = LeerLineaDiario(rs);
        }
        if (!linea) return false;
        nueva_ = GuardarLineaAsiento(sesion_, principal_, acciones_, *linea);
        return nueva_.has_value();
    }

    void asientoAnulado() override {
        if (copia_) {
            copia_->restaurar();
            acciones_.calcularTotales();
        }
        nueva_.reset();
    }

    // The ID of the stored line of the committed entry.
    std::optional<qint64> nueva() const { return nueva_; }

  private:
    core::Sesion& sesion_;
    const PrincipalAsiento& principal_;
    AccionesAsiento& acciones_;
    std::optional<CopiaListas> copia_;
    std::optional<qint64> nueva_;
};

}  // namespace

namespace {

// A statement row the balancing entry is posted for: checked, without a link (the right total).
bool paraAsiento(const conciliacion::FilaLista& f) {
    return f.marcada && f.vinculo.trimmed().isEmpty();
}

// Whether the journal still holds the entry.
bool enElDiario(core::Sesion& sesion, const conciliacion::AsientoCargado& a) {
    Recordset rs = mayor::LibroMayor(sesion.datos).lineasDeComprobante(a.tc, a.sucursal, a.numero, a.letra);
    const bool esta = !rs.Eof();
    rs.Cerrar();
    return esta;
}

// The entry already posted for the checked rows and still in the journal, as their rows remember
// it; a remembered entry that is no longer there (deleted since) is forgotten.
std::optional<conciliacion::AsientoCargado> asientoYaCargado(core::Sesion& sesion,
                                                             conciliacion::ListaConciliacion& derecha) {
    for (qint64 i = 0; i < derecha.cantidadMostradas(); ++i) {
        const conciliacion::FilaLista& f = derecha.fila(i);
        if (!paraAsiento(f) || !f.asientoCargado) continue;
        const conciliacion::AsientoCargado a = *f.asientoCargado;
        if (enElDiario(sesion, a)) return a;
        derecha.fijarAsientoCargado(i, std::nullopt);
    }
    return std::nullopt;
}

// A balancing entry standing unmatched in the reconciliation: its voucher as the list shows it, and
// its row there (-1 when the list hides it).
struct AsientoSuelto {
    QString comprobante;
    qint64 fila = -1;
};

// A row of the reconciliation's left side as the window holds it, with the marks not yet saved: its
// index in the list, or -1 for one the list hides.
struct FilaConciliacion {
    const conciliacion::FilaLista* fila = nullptr;
    qint64 indice = -1;
};

// The rows with IDs in `ids` among all the reconciliation's left rows the window holds: those the
// list shows and those it hides ("Ver Movimientos Conciliados" unticked).
QHash<qint64, FilaConciliacion> filasDeLaConciliacion(const conciliacion::ListaConciliacion& lista,
                                                      const QSet<qint64>& ids) {
    QHash<qint64, FilaConciliacion> r;
    for (qint64 i = 0; i < lista.enColeccion(); ++i)
        if (ids.contains(lista.fila(i).id))
            r.insert(lista.fila(i).id, {&lista.fila(i), i < lista.cantidadMostradas() ? i : -1});
    return r;
}

// A row remembers its entry only while its list lives: a list built again from storage (the number
// opened anew, the program started again) knows no longer what each entry was posted for. What
// tells are the balancing entries this window posted for the reconciliation (the store keeps a
// record of each beside its line) that stand unmatched, the rows the list hides included: a row
// counts while it has no link and is not checked in the list (a checked one enters the left
// total; a hidden one is stored checked).
std::vector<AsientoSuelto> asientosSinConciliar(core::Sesion& sesion, const PrincipalAsiento& principal) {
    const auto propias = conciliacion::AlmacenConciliacion(sesion).lineasDeAjuste(
        conciliacion::numeroAlmacenado(principal.idConciliacion));
    QSet<qint64> ids;
    for (const auto& a : propias) ids.insert(a.id);
    const QHash<qint64, FilaConciliacion> filas = filasDeLaConciliacion(principal.izquierda, ids);
    std::vector<AsientoSuelto> r;
    for (const auto& a : propias) {
        const FilaConciliacion f = filas.value(a.id);
        if (!f.fila || !conciliacion::vinculoVacio(f.fila->vinculo) || (f.indice >= 0 && f.fila->marcada))
            continue;
        r.push_back({mensajes::comprobanteAsiento(a.tc, a.idComprobante), f.indice});
    }
    return r;
}

// Asks whether another entry is posted while `sueltos` stand unmatched: true for Sí. The box speaks
// of the first of them the list shows, which is brought into view and selected, and keeps clear of
// it.
bool otroAsiento(core::Sesion& sesion, AccionesAsiento& acciones, const std::vector<AsientoSuelto>& sueltos) {
    QStringList todos, ocultos;
    QRect fila;
    for (const AsientoSuelto& s : sueltos) {
        todos << s.comprobante;
        if (s.fila < 0)
            ocultos << s.comprobante;
        else if (fila.isEmpty())
            fila = acciones.mostrarFila(conciliacion::Lado::Izquierda, s.fila);
    }
    const ZonaLibreDialogos apartada(sesion.dialogos, fila);
    return sesion.dialogos.mensaje(mensajes::asientosSinConciliar(todos, ocultos),
                                   estilo::kSiNo | estilo::kPregunta | estilo::kSegundoBoton,
                                   mensajes::kTituloAvisoOperador) == respuesta::kSi;
}

}  // namespace

LineaDiario LeerLineaDiario(const Recordset& rs) {
    LineaDiario linea;
    for (int i = 0; i < rs.cantidadCampos(); ++i) linea.insert(rs.nombreCampo(i).toUpper(), rs.Campo(i));
    return linea;
}

std::optional<qint64> CargarAsientoDiferencia(core::Sesion& sesion, Numeracion& numeracion,
                                              const PrincipalAsiento& principal, AccionesAsiento& acciones) {
    const Moneda derecha = principal.lblDerImp;
    if (derecha.esCero()) {
        sesion.dialogos.mensaje(mensajes::kSeleccioneDerecha, estilo::kInformacion | estilo::kSoloAceptar,
                                mensajes::kTituloAvisoOperador);
        return std::nullopt;
    }
    // Signed amounts, not magnitudes.
    const Moneda izquierda = principal.lblIZQImp;
    if (!izquierda.esCero() && izquierda > derecha) {
        sesion.dialogos.mensaje(mensajes::kIzquierdaSuperaDerecha,
                                estilo::kInformacion | estilo::kSoloAceptar, mensajes::kTituloAvisoOperador);
        return std::nullopt;
    }

    // A movement whose entry stands unmatched (its match was refused): a second one would post it
    // twice.
    if (const auto cargado = asientoYaCargado(sesion, principal.derecha)) {
        sesion.dialogos.mensaje(mensajes::asientoYaCargado(mensajes::comprobanteAsiento(
                                    cargado->tc, cargado->sucursal, cargado->numero, cargado->letra)),
                                estilo::kSoloAceptar | estilo::kExclamacion, mensajes::kTituloAvisoOperador);
        return std::nullopt;
    }
    if (const std::vector<AsientoSuelto> sueltos = asientosSinConciliar(sesion, principal);
        !sueltos.empty() && !otroAsiento(sesion, acciones, sueltos))
        return std::nullopt;

    LineaTrasAsiento tras(sesion, principal, acciones);
    ModeloFrmConciliacion ventana(sesion, numeracion, ContextoPrincipal{principal.fecha, principal.lblDifImp},
                                  tras);
    ventana.TC_DEFAULT = core::Cfg(sesion, QStringLiteral("EQU_CYB_CreditoCaja")).trimmed();
    ventana.Cargar();
    ventana.TxtFields.fijarTexto(ModeloFrmConciliacion::kCuenta, principal.cuenta);
    ventana.TxtFields.fijarTexto(ModeloFrmConciliacion::kFecha, principal.fechaH);
    acciones.mostrarVentana(ventana);
    if (!ventana.Aceptar || !tras.nueva()) return std::nullopt;
    return ConciliarLineaAsiento(sesion, principal, acciones, *tras.nueva());
}

namespace {

// The main window's side of the balancing entry: its totals and its manual match.
class AccionesPrincipal : public AccionesAsiento {
  public:
    AccionesPrincipal(conciliacion::ModeloTrelvada& m, VistaAsiento& vista) : m_(m), vista_(vista) {}
    void mostrarVentana(ModeloFrmConciliacion& ventana) override { vista_.mostrarVentana(ventana); }
    QRect mostrarFila(conciliacion::Lado lado, qint64 fila) override {
        return vista_.mostrarFila(lado, fila);
    }
    void calcularTotales() override { conciliacion::CalcularTotales(m_); }
    bool conciliar(QString& motivo) override {
        const bool antes = m_.HuboError;
        m_.HuboError = false;
        const conciliacion::ResultadoConciliar r = conciliacion::CmdConciliar(m_, false);
        motivo = r.rechazo;
        const bool aplicada = r.aplicada && !m_.HuboError;
        if (aplicada) m_.HuboError = antes;
        return aplicada;
    }

  private:
    conciliacion::ModeloTrelvada& m_;
    VistaAsiento& vista_;
};

}  // namespace

std::optional<qint64> CargarAsientoDiferencia(conciliacion::ModeloTrelvada& m, Numeracion& numeracion,
                                              VistaAsiento& vista) {
    namespace etq = conciliacion::etq;
    const PrincipalAsiento principal{m.Lvw,
                                     m.Lvw2,
                                     m.importeEtiqueta(etq::lblDerImp),
                                     m.importeEtiqueta(etq::lblIZQImp),
                                     m.importeEtiqueta(etq::lblDifImp),
                                     m.NumeroDeLaVentana(),
                                     m.CuentaDeLaVentana(),
                                     m.TxtFields.texto(QStringLiteral("Fecha")),
                                     m.TxtFields.texto(QStringLiteral("FechaH"))};
    AccionesPrincipal acciones(m, vista);
    const auto nueva = CargarAsientoDiferencia(m.sesion, numeracion, principal, acciones);
    if (nueva) m.ItemActual = {&m.Lvw, *nueva};
    return nueva;
}

std::optional<qint64> GuardarLineaAsiento(core::Sesion& sesion, const PrincipalAsiento& principal,
                                          AccionesAsiento& acciones, const LineaDiario& linea) {
    auto& lista = principal.izquierda;
    const auto campo = [&](const char* nombre) { return linea.value(QString::fromLatin1(nombre).toUpper()); };
    const auto texto = [&](const char* nombre) { return ClsUtilidades::ValorNulo(campo(nombre)); };

    const bool conComprobante =
        !campo("SUCURSAL").isNull() && !campo("NUMERO").isNull() && !campo("LETRA").isNull();
    const QString comprobante =
        conComprobante ? texto("SUCURSAL") + texto("NUMERO") + texto("LETRA") : QString();
    QString cheque = texto("NroComprobanteBancario");
    if (const qsizetype guion = cheque.indexOf(QLatin1Char('-')); guion >= 0) cheque = cheque.mid(guion + 1);

    Moneda importe = campo("IMPORTE").isNull() ? Moneda() : Moneda::desdeVariant(campo("IMPORTE"));
    if (texto("DEBE-HABER").compare(QLatin1String("H"), Qt::CaseInsensitive) == 0) importe = -importe;
    // Stored at the configured decimals, as the totals show it (halves to even).
    const Moneda guardado = importe.redondeado(
        std::min(conciliacion::DecimalesMostrados(&sesion, core::decimales::kConfigurados), 4),
        Moneda::Redondeo::MitadPar);

    conciliacion::AlmacenConciliacion almacen(sesion);
    const CopiaListas copia(principal);
    Transaccion transaccion(sesion.datos);
    std::optional<conciliacion::AlmacenConciliacion::LineaGuardada> guardada;
    try {
        const qint64 id = almacen.agregarLineaAsiento(
            {conciliacion::numeroAlmacenado(principal.idConciliacion), principal.cuenta, campo("SECUENCIA"),
             campo("MES_OPERATIVO"), campo("NUMERO ASIENTO"), campo("PERIODO"), texto("TIPO_REG"),
             fechaDeVariant(campo("FECHA")), fechaDeVariant(campo("Vencimiento")), texto("TC"), comprobante,
             cheque, guardado, texto("Detalle")});
        guardada = almacen.lineaPorId(conciliacion::Lado::Izquierda, id);
    } catch (const ErrorTrelvada&) {
    }
    if (!guardada) {
        const QString motivo = PrimerTextoDeLaBase(sesion.datos, trelvada::mensajes::kErrorDesconocido);
        sesion.dialogos.mensaje(mensajes::lineaNoAgregada(motivo), estilo::kCritico,
                                trelvada::mensajes::kTituloKxAvisoUsuario);
        return std::nullopt;
    }
    // The row of its stored line, as every road builds it: checked, in blue.
    const qint64 id = guardada->id;
    lista.agregar(conciliacion::FilaDeLinea(
        std::move(*guardada), {conciliacion::Lado::Izquierda, true, true, conciliacion::ColorFila::Azul}));
    acciones.calcularTotales();
    if (!transaccion.confirmar()) {
        copia.restaurar();
        acciones.calcularTotales();
        return std::nullopt;
    }
    return id;
}

std::optional<qint64> ConciliarLineaAsiento(core::Sesion& sesion, const PrincipalAsiento& principal,
                                            AccionesAsiento& acciones, qint64 id) {
    auto& lista = principal.izquierda;
    const auto indice = [&]() -> std::optional<qint64> {
        for (qint64 i = 0; i < lista.cantidadMostradas(); ++i)
            if (lista.fila(i).id == id) return i;
        return std::nullopt;
    };
    const CopiaListas copia(principal);
    QString motivo;
    if (!acciones.conciliar(motivo)) {
        // The entry and its line stand, unmatched: the lists show them as stored, the new row
        // unchecked. The person learns that, and the movements it was posted for remember it,
        // lest the same movement be posted again.
        copia.restaurar();
        QString comprobante;
        if (const auto i = indice()) {
            lista.fijarMarca(*i, false);
            const conciliacion::ComprobanteFila c = conciliacion::comprobanteDeFila(lista.fila(*i));
            comprobante = mensajes::comprobanteAsiento(c.tc, c.sucursal, c.numero, c.letra);
            auto& derecha = principal.derecha;
            for (qint64 k = 0; k < derecha.cantidadMostradas(); ++k)
                if (paraAsiento(derecha.fila(k)))
                    derecha.fijarAsientoCargado(
                        k, conciliacion::AsientoCargado{c.tc, c.sucursal, c.numero, c.letra});
        }
        acciones.calcularTotales();
        sesion.dialogos.mensaje(
            mensajes::asientoSinConciliar(comprobante,
                                          motivo.isEmpty() ? mensajes::kConciliacionNoGrabada : motivo),
            estilo::kSoloAceptar | estilo::kExclamacion, mensajes::kTituloAvisoOperador);
    }
    // The match sorts the list: the new row is found by its ID.
    return indice();
}

std::optional<qint64> AgregarLineaAsiento(core::Sesion& sesion, const PrincipalAsiento& principal,
                                          AccionesAsiento& acciones, const LineaDiario& linea) {
    const auto id = GuardarLineaAsiento(sesion, principal, acciones, linea);
    if (!id) return std::nullopt;
    return ConciliarLineaAsiento(sesion, principal, acciones, *id);
}

}  // namespace trelvada::asientos
