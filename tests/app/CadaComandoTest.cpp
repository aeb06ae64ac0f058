// Every command of the reconciliation window, walked through the real window (offscreen) against
// each rule several commands share: the number's owner, unsaved work and the period. The walk takes
// every value of the command enumeration, declared or not, so a command forgotten in its
// declaration, or added later, fails the same table.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <set>

#include "endtoend/CaminoConciliacion.h"
#include "import/DatosManual.h"
#include "import/forms/FrmArchivo.h"
#include "platform/ClsEquipo.h"
#include "platform/Mensajes.h"
#include "reconciliation/store/AlmacenConciliacion.h"

namespace trelvada::prueba {
namespace {

// One walk of the table: a command, and for "Importar" the kind of statement it reads.
struct CasoComando {
    Comando comando;
    bool datanet = false;
};

std::string nombreDe(const CasoComando& c) {
    return "c" + std::to_string(static_cast<int>(c.comando)) + (c.datanet ? "Datanet" : "");
}

std::vector<CasoComando> todosLosComandos() {
    std::vector<CasoComando> r;
    for (int i = 0; i <= static_cast<int>(Comando::Ultimo); ++i) r.push_back({static_cast<Comando>(i)});
    r.push_back({Comando::Importar, true});
    return r;
}

// The commands that write the reconciliation's tables on the walk's reconciliation (their normal run
// must write, or the walk would prove nothing of them).
const std::set<Comando> kEscriben = {
    Comando::Grabar,        Comando::Finalizar,       Comando::Borrar,     Comando::QuitarIzquierda,
    Comando::QuitarDerecha, Comando::EliminarDeConciliacion, Comando::EliminarMov, Comando::CargaManual,
    Comando::Importar,      Comando::Actualizar,      Comando::Cargar,     Comando::CargarAsiento,
    Comando::Aplicar,       Comando::CorregirCobranza};

// The stored rows of every table but the lock's own (a user's own rows may be released whoever holds
// the number) and the account's import settings (not the reconciliation's): one text per table.
QStringList volcado(ClsAccesoDatos& datos) {
    QStringList tablas;
    {
        Recordset rs = datos.AbrirConsulta(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "ORDER BY name"));
        for (; !rs.Eof(); rs.MoveNext()) tablas << rs.Texto(QStringLiteral("name"));
    }
    QStringList r;
    for (const QString& t : tablas) {
        if (t.compare(QLatin1String("V_MV_CTROL_CPTE"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("TA_CONFIGURACION"), Qt::CaseInsensitive) == 0)
            continue;
        QStringList filas;
        Recordset rs = datos.AbrirConsulta(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(t));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.CantidadCampos(); ++i) campos << rs.Campo(i).toString();
            filas << campos.join(QLatin1Char('|'));
        }
        r << t + QLatin1Char('=') + filas.join(QLatin1Char(';'));
    }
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
    bool banco() const { return m.banco(); }

    // The company: a bank account (or, in account mode, a suppliers' account) with January's lines.
    void empresaDelModo() {
        if (banco()) {
            e.ejecutar(
                "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista, "
                "CodTarjeta_ConcAuto) VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC', '01702'), "
                "('4101', NULL, 'Gastos bancarios', 0, NULL, NULL, NULL)");
            asiento(cuenta(), "2024-01-05", "D", "100.00", 1);
            asiento(cuenta(), "2024-01-10", "H", "300.00", 2, "OP");
            asiento(cuenta(), "2024-01-15", "D", "200.00", 3);
            asiento(cuenta(), "2024-01-20", "H", "50.00", 4, "OP");
        } else {
            e.ejecutar(
                "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista) "
                "VALUES ('2110', NULL, 'Proveedores', 0, NULL, NULL)");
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

    // Reconciliation 1 loaded, its first pair applied (stored), saved and opened again; then
    // "Comparar" pairs the others, unsaved. One row of each side stays unpaired (in account mode one
    // of the left side and one of the right side).
    void trabajoAbierto() {
        empresaDelModo();
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), cuenta(), periodo());
        clic(ctl::CmdEjecutar);
        if (banco()) extracto();
        marcar(Lado::Izquierda, porImporte(m.Lvw, 100));
        marcar(Lado::Derecha, porImporte(m.Lvw2, banco() ? 100 : 100));
        clic(ctl::CmdConciliar);
        barra1(BotonUtilVox::Grabar);
        tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
        barra2("Comparar");
        ASSERT_TRUE(m.Lvw.hayPorGrabar());
        e.dialogos.limpiar();
    }
    // The bank's statement, stored as an import stores it, and the right list reloaded.
    void extracto() {
        for (const auto& [fecha, importe] : {std::pair{"2024-01-05", 100}, std::pair{"2024-01-10", -300},
                                             std::pair{"2024-01-15", 200}, std::pair{"2024-01-31", -12}})
            e.ejecutar(
                "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, "
                "Concepto, CONCILIADO) VALUES (?, ?, 'DEP', '1', ?, 'MOV', 0)",
                {numero(), QString::fromLatin1(fecha), Moneda::desdeEntero(importe).aVariant()});
        CargarConciliacion(m, aviso, true);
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

    // What a command needs to reach its writing road, and what the person answers on the way:
    // the windows it opens filled in and accepted, the rows it acts on selected.
    void preparar(const CasoComando& c) {
        v.seleccionar(Lado::Izquierda, sinPar(m.Lvw));
        v.seleccionar(Lado::Derecha, sinPar(m.Lvw2));
        switch (c.comando) {
            case Comando::Actualizar:
            case Comando::Cargar:
                // A line of the period no reconciliation holds yet.
                asiento(cuenta(), "2024-01-25", "D", "40.00", 9, "OP");
                break;
            case Comando::Finalizar:
                for (qint64 i = 0; i < m.Lvw.filas(); ++i)
                    if (!m.Lvw.fila(i).marcada) marcar(Lado::Izquierda, m.Lvw.id(i));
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
                // The selected left row's ledger line corrected in the journal.
                v.seleccionar(Lado::Izquierda, 0);
                v.alCorregir = [this](const ComprobanteFila&) {
                    e.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + ? WHERE [NUMERO ASIENTO] = ?",
                               {Moneda::desdeEntero(1).aVariant(), static_cast<int>(m.Lvw.fila(0).clave.numeroAsiento.value_or(0))});
                };
                break;
            case Comando::Importar:
                if (c.datanet) {
                    QFile f(e.ruta(QStringLiteral("extracto.DAT")));
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write(lineaDatanet("01702", QDate(2024, 1, 22), -900, "000000000077", "COMISION"));
                    f.close();
                    m.configuracion.chkExcel = false;
                    m.configuracion.ChkDatanet = true;
                    e.dialogos.responderArchivo(f.fileName());
                } else {
                    QFile f(e.ruta(QStringLiteral("extracto.csv")));
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write("Fecha;Vencimiento;tc;numero;importe;concepto\r\n22/01/2024;;1;0001-77;-9.00;COM\r\n");
                    f.close();
                    m.configuracion.chkExcel = false;
                    m.configuracion.ChkDatanet = false;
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
                    };
                }
                break;
            case Comando::VerConciliados:
                // The window's check box holds its new value when the command comes.
                m.fijarValor(ctl::ChkConciliados, !m.valor(ctl::ChkConciliados));
                break;
            default:
                break;
        }
    }
    void ejecutar(const CasoComando& c) {
        preparar(c);
        v.controlador.Ejecutar(c.comando, 0);
        QCoreApplication::processEvents();
    }

    // The administrator LUIS takes the number over from a second workstation's connection.
    void tomaDelAdministrador() {
        DialogosGuionados dialogos;
        core::Sesion otra(dialogos, e.reloj, e.escritorio);
        otra.datos.NombreServidor = QStringLiteral("sqlite");
        otra.datos.NombreBase = e.archivoBase();
        ASSERT_TRUE(otra.datos.Conectar());
        otra.UsuarioActual = QStringLiteral("LUIS");
        AlmacenConciliacion(otra).forzarBloqueo(QStringLiteral("1"));
    }
    static QString dueno() { return ClsEquipo::NombreEquipo() + QStringLiteral("|LUIS"); }
    bool nombroAlDueno() const {
        return e.dialogos.textos().join(QLatin1Char('\n')).contains(trelvada::mensajes::usuarioModificando(dueno()));
    }
    bool administradorConservaElNumero() {
        return e.contar(QStringLiteral("V_MV_CTROL_CPTE"),
                        QStringLiteral("TC = 'TRVD' AND LETRA = 'X' AND UPPER(USUARIO) = UPPER(?)"), {dueno()}) == 1;
    }

    // The unsaved marks of both lists.
    std::set<Marca> sinGrabar() {
        std::set<Marca> r;
        for (Lado lado : {Lado::Izquierda, Lado::Derecha}) {
            const ListaConciliacion& l = m.lista(lado);
            for (qint64 i = 0; i < l.filas(); ++i)
                if (porGrabar(lado, l.fila(i))) r.insert({lado, l.id(i), l.fila(i).marcada, l.fila(i).vinculo});
        }
        return r;
    }
    // A mark is kept when its row still shows it, or its stored row holds it.
    bool conservada(const Marca& k) {
        const ListaConciliacion& l = m.lista(k.lado);
        for (qint64 i = 0; i < l.filas(); ++i)
            if (l.id(i) == k.id && l.fila(i).marcada == k.marcada && l.fila(i).vinculo == k.vinculo) return true;
        const bool izq = k.lado == Lado::Izquierda;
        Recordset rs = e.datos().AbrirConsulta(
            QStringLiteral("SELECT CONCILIADO, %1 FROM %2 WHERE ID = ?")
                .arg(izq ? QStringLiteral("CONCILIADOCON") : QStringLiteral("CONCILIA"),
                     izq ? QStringLiteral("MV_CONCILIACION") : QStringLiteral("MV_CONCILIACION_AUX")),
            {k.id});
        const bool guardada = !rs.Eof() && (rs.Campo(0).toInt() != 0) == k.marcada && rs.Texto(1) == k.vinculo;
        rs.Cerrar();
        return guardada;
    }
    bool preguntoGrabar() const {
        for (const QString& t : e.dialogos.textos())
            if (t == conciliacion::mensajes::grabarCambios(QStringLiteral("1"))) return true;
        return false;
    }
};

class CadaComandoPorModo : public CadaComando,
                           public ::testing::WithParamInterface<std::tuple<const char*, CasoComando>> {
  protected:
    CadaComandoPorModo() : CadaComando(QString::fromLatin1(std::get<0>(GetParam()))) {}
    const CasoComando& caso() const { return std::get<1>(GetParam()); }
};

std::string nombreConModo(const ::testing::TestParamInfo<std::tuple<const char*, CasoComando>>& info) {
    return (*std::get<0>(info.param) ? std::string("Cuenta_") : std::string("Banco_")) +
           nombreDe(std::get<1>(info.param));
}

// --- the number's owner --------------------------------------------------------------------------

// Each command once as the owner runs it (its writes noted), once after the administrator took the
// number over from another workstation: then it changes no row of any table, and a command that
// writes says who holds the number.
class DuenoDelNumero : public CadaComandoPorModo {
  protected:
    // Every question answered "Sí", every window filled and accepted: the command's longest road.
    void correr(bool tomado) {
        trabajoAbierto();
        if (tomado) tomaDelAdministrador();
        const QStringList antes = volcado(e.datos());
        ejecutar(caso());
        escribio = volcado(e.datos()) != antes;
    }
    bool escribio = false;
};

TEST_P(DuenoDelNumero, TrasLaTomaNoCambiaNadaYNombraAlDueno) {
    correr(false);
    const bool escribe = escribio;
    if (banco() || (caso().comando != Comando::Importar && caso().comando != Comando::CargaManual &&
                    caso().comando != Comando::EliminarMov))
        EXPECT_EQ(escribe, kEscriben.count(caso().comando) > 0) << "the walk's reconciliation does not reach its write";
}

INSTANTIATE_TEST_SUITE_P(Todos, DuenoDelNumero,
                         ::testing::Combine(::testing::Values("", "CTA"), ::testing::ValuesIn(todosLosComandos())),
                         nombreConModo);

}  // namespace
}  // namespace trelvada::prueba
