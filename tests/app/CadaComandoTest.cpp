// Every command of the reconciliation window, walked through the real window (offscreen) against
// each rule several commands share: the number's owner, unsaved work and the period. The walk takes
// every value of the command enumeration, declared or not, so a command forgotten in its
// declaration, or added later, fails the same table.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <set>

#include "VolcadoTablas.h"
#include "endtoend/CaminoConciliacion.h"
#include "import/DatosManual.h"
#include "import/forms/FrmArchivo.h"
#include "platform/ClsEquipo.h"
#include "platform/Mensajes.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::prueba {
namespace {

// The commands by name, in the enumeration's order: a command added there fails to compile here
// until the walk knows it.
constexpr std::array<const char*, static_cast<size_t>(Comando::Ultimo) + 1> kNombres = {
    "Nuevo",
    "Borrar",
    "Grabar",
    "Consultar",
    "Reporte",
    "Cerrar",
    "Cancelar",
    "Finalizar",
    "Importar",
    "Comparar",
    "CargaManual",
    "EliminarMov",
    "Actualizar",
    "Buscar",
    "VerCuenta",
    "Cargar",
    "Aplicar",
    "QuitarIzquierda",
    "QuitarDerecha",
    "CargarAsiento",
    "SelTodoIzq",
    "SelTodoDer",
    "VerConciliados",
    "CorregirCobranza",
    "CorregirAsiento",
    "AccesoCobranzas",
    "GuardarConfiguracion",
    "CampoImportado",
    "TipoDatos",
    "Separador",
    "OtroSeparador",
    "ArchivoGenerico",
    "ArchivoDatanet",
    "VerAsiento",
    "ExportarIzquierda",
    "ExportarDerecha",
    "EliminarDeConciliacion"};
static_assert(kNombres.back() != nullptr);

// One walk of the table: a command of the enumeration; "Importar" once more for the DATANET file,
// and the window's close button, which is "CERRAR" when the toolbar's button is not there.
struct CasoComando {
    Comando comando;
    enum class Via { Comando, Datanet, CierreDeVentana } via = Via::Comando;
};

std::string nombreDe(const CasoComando& c) {
    switch (c.via) {
        case CasoComando::Via::Datanet:
            return "ImportarDatanet";
        case CasoComando::Via::CierreDeVentana:
            return "CierreDeVentana";
        case CasoComando::Via::Comando:
            break;
    }
    return kNombres[static_cast<size_t>(c.comando)];
}

std::vector<CasoComando> todosLosComandos() {
    std::vector<CasoComando> r;
    for (int i = 0; i <= static_cast<int>(Comando::Ultimo); ++i) r.push_back({static_cast<Comando>(i)});
    r.push_back({Comando::Importar, CasoComando::Via::Datanet});
    r.push_back({Comando::Cerrar, CasoComando::Via::CierreDeVentana});
    return r;
}

// A mark a person made and did not save: a row of a side, its check and its link text.
struct Marca {
    Lado lado;
    qint64 id;
    bool marcada;
    QString vinculo;
    bool operator<(const Marca& o) const {
        return std::tie(lado, id, marcada, vinculo) < std::tie(o.lado, o.id, o.marcada, o.vinculo);
    }
};

class CadaComando : public CaminoConciliacion {
  protected:
    explicit CadaComando(const QString& modo) : CaminoConciliacion(modo) {
        aviso.procesarEventos = [] { QApplication::processEvents(); };
        e.ejecutar("INSERT INTO TA_USUARIOS (Nombre, Administrador) VALUES ('LUIS', 1)");
    }
    QStringList antes;  // the stored rows before the command, when a test compares them
    bool banco() const { return m.banco(); }

    // The company: a bank account (or, in account mode, a suppliers' account) with January's lines.
    void empresaDelModo() {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista, "
            "CodTarjeta_ConcAuto) VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC', '01702'), "
            "('2110', NULL, 'Proveedores', 0, 'DB', NULL, NULL), "
            "('4101', NULL, 'Gastos bancarios', 0, NULL, NULL, NULL)");
        if (banco()) {
            asiento(cuenta(), "2024-01-05", "D", "100.00", 1);
            asiento(cuenta(), "2024-01-10", "H", "300.00", 2, "OP");
            asiento(cuenta(), "2024-01-15", "D", "200.00", 3);
            asiento(cuenta(), "2024-01-20", "H", "50.00", 4, "OP");
        } else {
            asiento(cuenta(), "2024-01-05", "D", "100.00", 1, "OP");
            asiento(cuenta(), "2024-01-10", "D", "300.00", 2, "OP");
            asiento(cuenta(), "2024-01-12", "D", "70.00", 3, "OP");
            asiento(cuenta(), "2024-01-06", "H", "100.00", 4, "FC");
            asiento(cuenta(), "2024-01-11", "H", "300.00", 5, "FC");
            asiento(cuenta(), "2024-01-20", "H", "50.00", 6, "FC");
        }
    }
    QString cuenta() const { return banco() ? QStringLiteral("1110") : QStringLiteral("2110"); }
    QStringList periodo() const {
        const QStringList enero{QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")};
        return banco() ? enero : enero + enero;
    }

    // Reconciliation 1 loaded, its first pair applied (stored), saved and opened again; then, with
    // `conTrabajo`, "Comparar" pairs the others, unsaved. One row of each side stays unpaired.
    void reconciliacionAbierta(bool conTrabajo = true) {
        empresaDelModo();
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
        clic(ctl::CmdEjecutar);
        if (banco()) extracto();
        marcar(Lado::Izquierda, porImporte(m.Lvw, 100));
        marcar(Lado::Derecha, porImporte(m.Lvw2, 100));
        clic(ctl::CmdConciliar);
        barra1(BotonUtilVox::Grabar);
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        if (conTrabajo) {
            barra2("Comparar");
            ASSERT_TRUE(m.Lvw.hayPorGrabar());
        }
        e.dialogos.limpiar();
    }
    // The bank's statement, stored as an import stores it, and the right list reloaded.
    void extracto() {
        extractoGuardado(
            {{"2024-01-05", 100}, {"2024-01-10", -300}, {"2024-01-15", 200}, {"2024-01-31", -12}});
    }
    static qint64 porImporte(const ListaConciliacion& l, qint64 importe) {
        for (qint64 i = 0; i < l.filas(); ++i)
            if (l.fila(i).importe && l.fila(i).importe->abs() == Moneda::desdeEntero(importe)) return l.id(i);
        ADD_FAILURE() << "sin fila de " << importe;
        return 0;
    }
    static qint64 sinPar(const ListaConciliacion& l) {
        for (qint64 i = 0; i < l.filas(); ++i)
            if (!l.fila(i).marcada) return i;
        return -1;
    }

    // What a command needs to reach its writing road: the rows it acts on selected (the unpaired
    // ones), the windows it opens filled in and accepted, and with `datos` the state it works on (a
    // new ledger line to load, the rows a finalization or a balancing entry needs ticked).
    void preparar(const CasoComando& c, bool datos) {
        v.seleccionar(Lado::Izquierda, sinPar(m.Lvw));
        v.seleccionar(Lado::Derecha, sinPar(m.Lvw2));
        switch (c.comando) {
            case Comando::Actualizar:
            case Comando::Cargar:
                // A line of the period no reconciliation holds yet.
                asiento(cuenta(), "2024-01-25", "D", "40.00", 9, "OP");
                break;
            case Comando::Finalizar:
                if (!datos) break;
                // Account mode finalizes only with every line of both periods listed: the reconciled
                // ones too (the unsaved pairs are saved on the way).
                if (!banco()) clic(ctl::ChkConciliados);
                for (qint64 i = 0; i < m.Lvw.filas(); ++i)
                    if (!m.Lvw.fila(i).marcada) marcar(Lado::Izquierda, m.Lvw.id(i));
                break;
            case Comando::CargarAsiento:
                // The balancing entry is for the statement's ticked movement the ledger lacks.
                if (sinPar(m.Lvw2) >= 0) marcar(Lado::Derecha, m.Lvw2.id(sinPar(m.Lvw2)));
                break;
            case Comando::EliminarMov:
                m.ListaEnfocada(Lado::Derecha);
                break;
            case Comando::CargaManual:
                v.alManual = [](importacion::DatosManual& d) {
                    d.TxtFields.fijarTexto(importacion::DatosManual::kFecha, QStringLiteral("20/01/2024"));
                    d.TxtFields.fijarTexto(importacion::DatosManual::kTC, QStringLiteral("ND"));
                    d.TxtFields.fijarTexto(importacion::DatosManual::kComprobante, QStringLiteral("9"));
                    d.TxtFields.fijarTexto(importacion::DatosManual::kImporte, QStringLiteral("-7.5"));
                    d.TxtFields.fijarTexto(importacion::DatosManual::kConcepto, QStringLiteral("COMISION"));
                    d.EjecutarAccion(QStringLiteral("GRABAR"));
                };
                break;
            case Comando::CorregirCobranza:
                // The unpaired left row's ledger line corrected in the journal meanwhile (a corrected
                // amount releases its row).
                v.alCorregir = [this](const ComprobanteFila&) {
                    if (sinPar(m.Lvw) < 0) return;
                    e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + 10000 WHERE [NUMERO ASIENTO] = ?",
                               {m.Lvw.fila(sinPar(m.Lvw)).clave.numeroAsiento.value_or(0)});
                    // What the correction window stored is the ledger the rest is compared with.
                    if (!antes.isEmpty()) antes = volcado(e.datos());
                };
                break;
            case Comando::Importar:
                prepararImportacion(c.via == CasoComando::Via::Datanet);
                break;
            default:
                break;
        }
    }
    void prepararImportacion(bool datanet) {
        m.configuracion.chkExcel = false;
        m.configuracion.ChkDatanet = datanet;
        if (datanet) {
            QFile f(e.ruta(QStringLiteral("extracto.DAT")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(lineaDatanet("01702", QDate(2024, 1, 22), -900, "000000000077", "COMISION"));
            f.close();
            e.dialogos.responderArchivo(f.fileName());
            return;
        }
        QFile f(e.ruta(QStringLiteral("extracto.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Fecha;Vencimiento;tc;numero;importe;concepto\r\n22/01/2024;;1;0001-77;-9.00;COM\r\n");
        f.close();
        const QString ruta = f.fileName();
        v.alDialogo = [ruta](QWidget* w) {
            auto* a = qobject_cast<importacion::FrmArchivo*>(w);
            if (!a) return;
            static_cast<QLineEdit*>(a->txtfields[0])->setText(ruta);
            a->cmbTabla->setEditText(QStringLiteral("extracto"));
            static_cast<QPlainTextEdit*>(a->txtfields[3])
                ->setPlainText(QStringLiteral(
                    "SELECT Fecha, Vencimiento, tc, numero, importe, concepto FROM [extracto]"));
            a->CmdAceptar->click();
            // A window that could not keep the settings stays open: the person closes it.
            if (a->isVisible()) a->reject();
        };
    }
    // The command as the person raises it: its button's or box's event, or the window's close.
    void ejecutar(const CasoComando& c) {
        if (c.via == CasoComando::Via::CierreDeVentana) {
            v.controlador.CerrarVentana();
        } else {
            // The window's check box holds its new value when its command comes.
            if (c.comando == Comando::VerConciliados)
                m.fijarValor(ctl::ChkConciliados, !m.valor(ctl::ChkConciliados));
            v.controlador.Ejecutar(c.comando, 0);
        }
        QCoreApplication::processEvents();
    }

    static QString administrador() { return ClsEquipo::NombreEquipo() + QStringLiteral("|LUIS"); }
    bool nombroAlAdministrador() const {
        return e.dialogos.textos()
            .join(QLatin1Char('\n'))
            .contains(trelvada::mensajes::usuarioModificando(administrador()));
    }
    bool administradorConservaElNumero() {
        return e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                        QStringLiteral("TC = 'TRVD' AND LETRA = 'X' AND UPPER(USUARIO) = UPPER(?)"),
                        {administrador()}) == 1;
    }

    // The unsaved marks of both lists.
    std::set<Marca> sinGrabar() {
        std::set<Marca> r;
        for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            const ListaConciliacion& l = m.lista(lado);
            for (qint64 i = 0; i < l.filas(); ++i)
                if (porGrabar(lado, l.fila(i)))
                    r.insert({lado, l.id(i), l.fila(i).marcada, l.fila(i).vinculo});
        }
        return r;
    }
    bool enLaLista(const Marca& k) const {
        const ListaConciliacion& l = m.lista(k.lado);
        for (qint64 i = 0; i < l.filas(); ++i)
            if (l.id(i) == k.id && l.fila(i).marcada == k.marcada && l.fila(i).vinculo == k.vinculo)
                return true;
        return false;
    }
    bool guardada(const Marca& k) {
        const bool izq = k.lado == Lado::Izquierda;
        Recordset rs = e.datos().AbrirConsulta(
            QStringLiteral("SELECT CONCILIADO, %1 FROM %2 WHERE ID = ?")
                .arg(izq ? QStringLiteral("CONCILIADOCON") : QStringLiteral("CONCILIA"),
                     izq ? QStringLiteral("MV_CONCILIACION") : QStringLiteral("MV_CONCILIACION_AUX")),
            {k.id});
        const bool si = !rs.Eof() && (rs.Campo(0).toInt() != 0) == k.marcada && rs.Texto(1) == k.vinculo;
        rs.Cerrar();
        return si;
    }
    bool preguntoBorrar() const {
        return e.dialogos.textos().contains(
            conciliacion::mensajes::confirmarEliminacion(QStringLiteral("1")));
    }
    int preguntasGrabar() const {
        return static_cast<int>(
            e.dialogos.textos().count(conciliacion::mensajes::grabarCambios(QStringLiteral("1"))));
    }
};

using Param = std::tuple<const char*, CasoComando>;

std::string nombreConModo(const ::testing::TestParamInfo<Param>& info) {
    return (*std::get<0>(info.param) ? std::string("Cuenta_") : std::string("Banco_")) +
           nombreDe(std::get<1>(info.param));
}

// The commands of the walk that write the reconciliation's tables or the journal, when every
// question is answered "Sí": the writing commands, and those that save unsaved work first.
bool escribe(const CasoComando& c, bool banco) {
    static const std::set<Comando> kEscriben = {
        Comando::Grabar, Comando::Finalizar, Comando::Borrar, Comando::QuitarIzquierda,
        Comando::QuitarDerecha, Comando::EliminarDeConciliacion, Comando::Actualizar, Comando::Cargar,
        Comando::CargarAsiento, Comando::Aplicar, Comando::CorregirCobranza,
        // The ticks and links "Comparar" left are saved first.
        Comando::Cancelar, Comando::VerConciliados};
    static const std::set<Comando> kDelExtracto = {Comando::Importar, Comando::CargaManual,
                                                   Comando::EliminarMov};
    if (c.via == CasoComando::Via::CierreDeVentana) return true;
    if (kDelExtracto.count(c.comando)) return banco;  // account mode has no statement side
    return kEscriben.count(c.comando) > 0;
}

// --- the number's owner --------------------------------------------------------------------------

// After the administrator took the number over from another workstation, each command changes no row
// of any table, and a command that would write says who holds the number: told at its gate, or
// (`enLaTransaccion`: the gate's early word left out) by the guard each of its transactions runs
// first. Every question is answered "Sí" and every window is filled and accepted: each command's
// longest road.
class DuenoDelNumero : public CadaComando,
                       public ::testing::WithParamInterface<std::tuple<const char*, CasoComando, bool>> {
  protected:
    DuenoDelNumero() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
    const CasoComando& caso() const { return std::get<1>(GetParam()); }
    bool enLaTransaccion() const { return std::get<2>(GetParam()); }

    void correr() {
        reconciliacionAbierta();
        preparar(caso(), true);
        e.dialogos.limpiar();
        tomaDelAdministrador();
        v.controlador.puertas.avisoPrevioDelDueno = !enLaTransaccion();
        antes = volcado(e.datos());
        ejecutar(caso());
        EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList())
            << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_EQ(nombroAlAdministrador(), escribe(caso(), banco()))
            << e.dialogos.textos().join(" | ").toStdString();
        EXPECT_TRUE(administradorConservaElNumero());
    }
};

TEST_P(DuenoDelNumero, TrasLaTomaNoCambiaNadaYNombraAlDueno) {
    correr();
}

INSTANTIATE_TEST_SUITE_P(Todos, DuenoDelNumero,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos()), ::testing::Bool()),
                         [](const auto& info) {
                             return (*std::get<0>(info.param) ? std::string("Cuenta_")
                                                              : std::string("Banco_")) +
                                    nombreDe(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_EnLaTransaccion" : "");
                         });

// The take-over comes while the command runs (the gate let it in; the guard of its first
// transaction refuses it), with nothing unsaved, so that the command's own write meets it: the
// owner is named once, in the owner's own sentence, and no other box tells a failure (a question the
// command asks first, answered "Sí", is no failure).
class TomaEnSuTransaccion : public CadaComando, public ::testing::WithParamInterface<Param> {
  protected:
    TomaEnSuTransaccion() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
    const CasoComando& caso() const { return std::get<1>(GetParam()); }
};

TEST_P(TomaEnSuTransaccion, NombraAlDuenoUnaVezYNadaMas) {
    reconciliacionAbierta(false);
    preparar(caso(), true);
    e.dialogos.limpiar();
    e.dialogos.porTexto = [](const QString&, int estiloMsg) -> std::optional<int> {
        if ((estiloMsg & 7) == estilo::kSiNo || (estiloMsg & 7) == estilo::kSiNoCancelar)
            return respuesta::kSi;
        return std::nullopt;
    };
    tomaDelAdministrador();
    v.controlador.puertas.avisoPrevioDelDueno = false;
    ejecutar(caso());
    int nombrado = 0;
    QStringList otros;
    for (const auto& r : e.dialogos.mensajes()) {
        if (r.texto.contains(trelvada::mensajes::usuarioModificando(administrador()))) {
            ++nombrado;
            EXPECT_EQ(r.texto.toStdString(), trelvada::mensajes::bloqueo(administrador()).toStdString());
        } else if ((r.estilo & 7) == estilo::kSoloAceptar) {
            otros << r.texto;
        }
    }
    EXPECT_EQ(nombrado, 1) << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(otros.join(" | ").toStdString(), "");
}

// The commands that write by themselves, with nothing unsaved to save first.
std::vector<Param> comandosQueEscriben() {
    std::vector<Param> r;
    for (const char* modo : {"", "CTA"})
        for (const CasoComando& c : todosLosComandos())
            if (escribe(c, !*modo) && c.via != CasoComando::Via::CierreDeVentana &&
                c.comando != Comando::Cancelar && c.comando != Comando::VerConciliados)
                r.emplace_back(modo, c);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Todos, TomaEnSuTransaccion, ::testing::ValuesIn(comandosQueEscriben()),
                         nombreConModo);

// The same walk with the program's connection through ODBC (the guard's statements as the suite's
// server driver runs them), each write stopped inside its own transaction.
class DuenoDelNumeroPorOdbc : public CadaComando, public ::testing::WithParamInterface<CasoComando> {
  protected:
    DuenoDelNumeroPorOdbc() : CadaComando(QString()) {}
};

TEST_P(DuenoDelNumeroPorOdbc, TrasLaTomaNoCambiaNadaYNombraAlDueno) {
    if (const std::string falta = sinOdbcSqlite(); !falta.empty()) GTEST_SKIP() << falta;
    reconciliacionAbierta();
    preparar(GetParam(), true);
    // The reconciliation built, the program's own connection goes through ODBC for the command.
    ASSERT_TRUE(conectarPorOdbc(e));
    e.dialogos.limpiar();
    tomaDelAdministrador();
    v.controlador.puertas.avisoPrevioDelDueno = false;
    antes = volcado(e.datos());
    ejecutar(GetParam());
    EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList())
        << e.dialogos.textos().join(" | ").toStdString();
    EXPECT_EQ(nombroAlAdministrador(), escribe(GetParam(), true))
        << e.dialogos.textos().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Todos, DuenoDelNumeroPorOdbc, ::testing::ValuesIn(todosLosComandos()),
                         [](const auto& info) { return nombreDe(info.param); });

// --- unsaved work --------------------------------------------------------------------------------

class PorModoYComando : public CadaComando, public ::testing::WithParamInterface<Param> {
  protected:
    PorModoYComando() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
    const CasoComando& caso() const { return std::get<1>(GetParam()); }
};

// With the ticks and links "Comparar" made not saved, each command, "¿Grabar los cambios de la
// conciliación 1?" answered "No" and every other question "Sí": after it, each unsaved mark is still
// in its list or stored, or that question was asked. With nothing unsaved, no command asks it.
class TrabajoSinGrabar : public PorModoYComando {};

TEST_P(TrabajoSinGrabar, CadaMarcaSigueOSePregunto) {
    reconciliacionAbierta();
    // The work before the command (a tick the command consumes is its input, not work it drops).
    const std::set<Marca> antes = sinGrabar();
    ASSERT_FALSE(antes.empty());
    preparar(caso(), false);
    e.dialogos.limpiar();
    e.dialogos.porTexto = [](const QString& texto, int) -> std::optional<int> {
        if (texto == conciliacion::mensajes::grabarCambios(QStringLiteral("1"))) return respuesta::kNo;
        return std::nullopt;
    };
    ejecutar(caso());
    // Deleting the reconciliation asks its own question: its work goes with it.
    if (preguntasGrabar() > 0 || preguntoBorrar()) return;
    for (const Marca& k : antes)
        EXPECT_TRUE(enLaLista(k) || guardada(k))
            << (k.lado == Lado::Izquierda ? "izq " : "der ") << k.id << " " << k.vinculo.toStdString();
}

TEST_P(TrabajoSinGrabar, SinNadaSinGrabarNoPregunta) {
    reconciliacionAbierta(false);
    preparar(caso(), false);
    e.dialogos.limpiar();
    ejecutar(caso());
    EXPECT_EQ(preguntasGrabar(), 0) << e.dialogos.textos().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Todos, TrabajoSinGrabar,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

// Each command that would drop unsaved work, each answer: "Sí" stores it first and the command
// runs; "No" lets the command drop it; "Cancelar" leaves the window, the lists and the stored rows
// as they were, and the command does not run.
class CadaRespuesta : public CadaComando,
                      public ::testing::WithParamInterface<std::tuple<const char*, CasoComando, int>> {
  protected:
    CadaRespuesta() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
    const CasoComando& caso() const { return std::get<1>(GetParam()); }
    int respuestaDada() const { return std::get<2>(GetParam()); }
};

TEST_P(CadaRespuesta, SiGrabaNoDescartaCancelarDejaTodoComoEstaba) {
    reconciliacionAbierta();
    preparar(caso(), false);
    const std::set<Marca> antes = sinGrabar();
    const QStringList tablas = volcado(e.datos());
    const bool verAntes = m.valor(ctl::ChkConciliados);
    e.dialogos.limpiar();
    e.dialogos.porTexto = [this](const QString& texto, int) -> std::optional<int> {
        if (texto == conciliacion::mensajes::grabarCambios(QStringLiteral("1"))) return respuestaDada();
        return std::nullopt;
    };
    ejecutar(caso());
    EXPECT_EQ(preguntasGrabar(), 1) << e.dialogos.textos().join(" | ").toStdString();
    for (const Marca& k : antes) {
        const bool esperada = respuestaDada() == respuesta::kSi   ? guardada(k)
                              : respuestaDada() == respuesta::kNo ? !guardada(k)
                                                                  : enLaLista(k);
        EXPECT_TRUE(esperada)
            << k.id << " " << k.vinculo.toStdString() << " " << k.marcada << " stored: "
            << e.valor(QStringLiteral(
                           "SELECT CONCILIADO || '/' || IFNULL(CONCILIADOCON,'') FROM %1 WHERE ID = ?")
                           .arg(k.lado == Lado::Izquierda ? "MV_CONCILIACION" : "MV_CONCILIACION_AUX"),
                       {k.id})
                   .toString()
                   .toStdString()
            << " dialogs: " << e.dialogos.textos().join(" | ").toStdString();
    }
    if (respuestaDada() != respuesta::kCancelar) return;
    EXPECT_EQ(volcado(e.datos()), tablas);
    EXPECT_EQ(m.valor(ctl::ChkConciliados), verAntes);
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
    EXPECT_TRUE(e.salidas.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Todos, CadaRespuesta,
    ::testing::Combine(::testing::Values("", "CTA"),
                       ::testing::Values(CasoComando{Comando::Cancelar}, CasoComando{Comando::VerConciliados},
                                         CasoComando{Comando::QuitarIzquierda},
                                         CasoComando{Comando::QuitarDerecha},
                                         CasoComando{Comando::Cerrar, CasoComando::Via::CierreDeVentana}),
                       ::testing::Values(respuesta::kSi, respuesta::kNo, respuesta::kCancelar)),
    [](const auto& info) {
        const int r = std::get<2>(info.param);
        return (*std::get<0>(info.param) ? std::string("Cuenta_") : std::string("Banco_")) +
               nombreDe(std::get<1>(info.param)) +
               (r == respuesta::kSi   ? "_Si"
                : r == respuesta::kNo ? "_No"
                                      : "_Cancelar");
    });

// The roads beside those commands that would drop unsaved work, each answer (bank mode): "Ver
// Movimientos Conciliados" unticked, the generic import answered "Sí" to deleting the statement,
// and another number typed while the lists hold a reconciliation loaded under the box's number.
enum class Camino { VerDesmarcando, ImportarBorrando, OtroNumero };
struct CasoCamino {
    const char* nombre;
    Camino camino;
    int respuesta;
};

class CaminoSinGrabar : public CadaComando, public ::testing::WithParamInterface<CasoCamino> {
  protected:
    CaminoSinGrabar() : CadaComando(QString()) {}

    // Number 1 loaded with the account typed but not yet accepted (the number box stays open), its
    // statement stored, a row of each side ticked; a stored reconciliation 5 waits.
    void cargadaConElNumeroAbierto() {
        empresaDelModo();
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_CAB (IDCONCILIACION, TIPO, Cuenta, FECHA, FechaDesde, FechaHasta, "
            "Finalizada) VALUES (?, 'BCO', '1110', '2024-02-29', '2024-02-01', '2024-02-29', 0)",
            {ClsUtilidades::CodigoAncho(QStringLiteral("5"), 15)});
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        tipear(QStringLiteral("Fecha"), QStringLiteral("31/01/2024"));
        m.TxtFields.fijarTexto(QStringLiteral("CUENTA"), cuenta());
        m.TxtFields.fijarTexto(QStringLiteral("FechaD"), QStringLiteral("01/01/2024"));
        m.TxtFields.fijarTexto(QStringLiteral("FechaH"), QStringLiteral("31/01/2024"));
        clic(ctl::CmdEjecutar);
        extracto();
        marcar(Lado::Izquierda, m.Lvw.id(0));
        marcar(Lado::Derecha, m.Lvw2.id(0));
        ASSERT_TRUE(m.TxtFields.habilitada(QStringLiteral("IdConciliacion")));
        e.dialogos.limpiar();
    }
};

TEST_P(CaminoSinGrabar, PreguntaYRespetaLaRespuesta) {
    const CasoCamino& c = GetParam();
    if (c.camino == Camino::OtroNumero) {
        cargadaConElNumeroAbierto();
    } else {
        reconciliacionAbierta(c.camino != Camino::VerDesmarcando);
        if (c.camino == Camino::VerDesmarcando) {
            clic(ctl::ChkConciliados);  // nothing unsaved yet: no question
            ASSERT_EQ(preguntasGrabar(), 0);
            barra2("Comparar");
        } else {
            prepararImportacion(false);
        }
    }
    const std::set<Marca> antes = sinGrabar();
    ASSERT_FALSE(antes.empty());
    const QStringList tablas = volcado(e.datos());
    e.dialogos.limpiar();
    e.dialogos.porTexto = [&c](const QString& texto, int) -> std::optional<int> {
        if (texto == conciliacion::mensajes::grabarCambios(QStringLiteral("1"))) return c.respuesta;
        return std::nullopt;  // every other question "Sí"
    };
    switch (c.camino) {
        case Camino::VerDesmarcando:
            clic(ctl::ChkConciliados);
            break;
        case Camino::ImportarBorrando:
            ejecutar({Comando::Importar});
            break;
        case Camino::OtroNumero:
            m.TxtFields.fijarTexto(QStringLiteral("IdConciliacion"), QStringLiteral("5"));
            v.controlador.CajaAceptada(m.TxtFields.IndiceCampo(QStringLiteral("IdConciliacion")));
            break;
    }
    EXPECT_EQ(preguntasGrabar(), 1) << e.dialogos.textos().join(" | ").toStdString();
    if (c.respuesta == respuesta::kCancelar) {
        for (const Marca& k : antes) EXPECT_TRUE(enLaLista(k)) << k.id;
        EXPECT_EQ(volcado(e.datos()), tablas);
        EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
        EXPECT_EQ(m.valor(ctl::ChkConciliados), c.camino == Camino::VerDesmarcando);
        return;
    }
    // The command went on: the statement deleted and read again, or the other list shown.
    if (c.camino == Camino::ImportarBorrando)
        EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_AUX")), 1);
    else if (c.camino == Camino::OtroNumero)
        EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("5"));
    else
        EXPECT_FALSE(m.valor(ctl::ChkConciliados));
    // Deleting the statement takes its pairs, saved or not; elsewhere "Sí" stored them and "No" not.
    if (c.camino == Camino::ImportarBorrando) return;
    for (const Marca& k : antes) EXPECT_EQ(guardada(k), c.respuesta == respuesta::kSi) << k.id;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CaminoSinGrabar,
    ::testing::Values(CasoCamino{"VerDesmarcandoSi", Camino::VerDesmarcando, respuesta::kSi},
                      CasoCamino{"VerDesmarcandoNo", Camino::VerDesmarcando, respuesta::kNo},
                      CasoCamino{"VerDesmarcandoCancelar", Camino::VerDesmarcando, respuesta::kCancelar},
                      CasoCamino{"ImportarSi", Camino::ImportarBorrando, respuesta::kSi},
                      CasoCamino{"ImportarNo", Camino::ImportarBorrando, respuesta::kNo},
                      CasoCamino{"ImportarCancelar", Camino::ImportarBorrando, respuesta::kCancelar},
                      CasoCamino{"OtroNumeroSi", Camino::OtroNumero, respuesta::kSi},
                      CasoCamino{"OtroNumeroNo", Camino::OtroNumero, respuesta::kNo},
                      CasoCamino{"OtroNumeroCancelar", Camino::OtroNumero, respuesta::kCancelar}),
    [](const auto& info) { return std::string(info.param.nombre); });

// --- the period ----------------------------------------------------------------------------------

// The open reconciliation leaves its period's "Desde" open to typing: typed past the stored "Hasta",
// no command stores the reversed period (the header keeps the stored one), whatever it is asked.
class PeriodoTrasAbrir : public PorModoYComando {};

TEST_P(PeriodoTrasAbrir, NingunComandoGuardaElPeriodoInvertido) {
    reconciliacionAbierta();
    preparar(caso(), true);
    tipear(QStringLiteral("FechaD"), QStringLiteral("15/02/2024"));
    e.dialogos.limpiar();
    ejecutar(caso());
    Recordset rs =
        e.datos().AbrirConsulta(QStringLiteral("SELECT FechaDesde, FechaHasta, FECHADESDE2, FECHAHASTA2 FROM "
                                               "MV_CONCILIACION_CAB WHERE IdConciliacion = ?"),
                                {numero()});
    for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < (banco() ? 2 : 4); i += 2) {
            const QDate desde = fechaDeVariant(rs.Campo(i)), hasta = fechaDeVariant(rs.Campo(i + 1));
            EXPECT_FALSE(desde.isValid() && hasta.isValid() && desde > hasta)
                << desde.toString().toStdString() << " > " << hasta.toString().toStdString();
        }
    rs.Cerrar();
}

INSTANTIATE_TEST_SUITE_P(Todos, PeriodoTrasAbrir,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

// --- read-only, and no reconciliation open ---------------------------------------------------------

// A finalized reconciliation opened again: no command changes a row of any table, every question
// answered "Sí" and every window accepted.
class EnUnaFinalizada : public PorModoYComando {};

TEST_P(EnUnaFinalizada, NingunComandoLaCambia) {
    reconciliacionAbierta(false);
    e.ejecutar("UPDATE MV_CONCILIACION_CAB SET Finalizada = 1");
    barra1(BotonUtilVox::Cancelar);
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_TRUE(m.SoloLectura);
    preparar(caso(), false);
    e.dialogos.limpiar();
    antes = volcado(e.datos());
    ejecutar(caso());
    EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList())
        << e.dialogos.textos().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Todos, EnUnaFinalizada,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

// The window as it starts, its number proposed and nothing open: no command stores a row.
class SinConciliacionAbierta : public PorModoYComando {};

TEST_P(SinConciliacionAbierta, NingunComandoGuardaNada) {
    empresaDelModo();
    preparar(caso(), false);
    e.dialogos.limpiar();
    antes = volcado(e.datos());
    ejecutar(caso());
    EXPECT_EQ(cambiadas(antes, volcado(e.datos())), QStringList())
        << e.dialogos.textos().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Todos, SinConciliacionAbierta,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

// --- the totals ----------------------------------------------------------------------------------

// After each command the totals the window shows are the one computation over the rows the lists
// show (signed, by their ticks), row by row, whatever view the command left.
class TotalesTrasCadaComando : public PorModoYComando {};

TEST_P(TotalesTrasCadaComando, SonLosDeLasFilasMostradas) {
    reconciliacionAbierta();
    preparar(caso(), true);
    e.dialogos.limpiar();
    ejecutar(caso());
    const Totales t = CalcularTotalesFilaPorFila(e.sesion(), m.Lvw, m.Lvw2);
    const std::pair<const QString*, Moneda> etiquetas[] = {{&etq::lblTotConc, t.conc},
                                                           {&etq::lblTotNConc, t.noConc},
                                                           {&etq::lblTotConc2, t.conc2},
                                                           {&etq::lblTotNConc2, t.noConc2},
                                                           {&etq::LblDif2, t.dif}};
    for (const auto& [etiqueta, valor] : etiquetas)
        EXPECT_EQ(m.importeEtiqueta(*etiqueta).textoPlano(2), valor.textoPlano(2)) << etiqueta->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Todos, TotalesTrasCadaComando,
                         ::testing::Combine(::testing::Values("", "CTA"),
                                            ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

}  // namespace
}  // namespace trelvada::prueba
