// The database as a whole refusing, through the real window (offscreen): another workstation holds
// the write lock past the wait, the file may grow no further, or takes no write at all. Every
// command says so in Spanish (with a retry where the command can run again) and stores nothing
// half-done; none passes the failure over as the error the toolbars let go on.
#include <QApplication>
#include <QSqlQuery>

#include "endtoend/CaminoConciliacion.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "reconciliation/loading/RecargaConciliacion.h"
#include "reconciliation/matching/Mensajes.h"

namespace trelvada::prueba {
namespace {

// A second workstation on the same file, holding the write lock until it lets go.
class OtroPuesto {
  public:
    explicit OtroPuesto(const QString& archivo) {
        datos_.NombreServidor = QStringLiteral("sqlite");
        datos_.NombreBase = archivo;
        datos_.CrearSiFalta = false;
        EXPECT_TRUE(datos_.Conectar());
        EXPECT_TRUE(datos_.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    }
    ~OtroPuesto() { datos_.EjecutarSQL(QStringLiteral("ROLLBACK")); }

  private:
    ClsAccesoDatos datos_;
};

class FallasDeLaBase : public CaminoConciliacion {
  protected:
    explicit FallasDeLaBase(int lineas = 4) : CaminoConciliacion(QString()) {
        e.ejecutar(
            "INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, Titulo, MedioDePago, TipoVista) "
            "VALUES ('1110', NULL, 'Banco Prueba', 0, 'DB', 'BC'), ('4101', NULL, 'Gastos', 0, NULL, NULL)");
        for (int i = 1; i <= lineas; ++i)
            asiento(QStringLiteral("1110"), "2024-01-10", i % 2 ? "D" : "H", "100.00", i);
        aviso.procesarEventos = [] { QApplication::processEvents(); };
    }

    void encabezado() {
        tipearCabecera(QStringLiteral("1"), QStringLiteral("31/01/2024"), QStringLiteral("1110"),
                       {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024")});
    }
    // Reconciliation 1 loaded, with one statement movement the ledger lacks.
    void cargada() {
        encabezado();
        clic(ctl::CmdEjecutar);
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION_AUX (IdConciliacion, FechaMov, Tc, Comprobante, Importe, Concepto, "
            "CONCILIADO) VALUES (?, '2024-01-31', 'DEP', '1', ?, 'MOV', 0)",
            {numero(), Moneda::desdeEntero(-12).aVariant()});
        CargarConciliacion(m, aviso, true);
        e.dialogos.limpiar();
    }
    // The voucher-control table's own pages filled as well, with rows like the ones the program
    // writes there (the number's lock, a voucher's claim), so that its next row finds no room.
    void controlLleno() {
        QSqlQuery q(e.datos().base());
        for (int n = 1;
             q.exec(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA, USUARIO) "
                                   "VALUES ('ZZZZ', '0001', '%1', 'X', 'RELLENO|RELLENO')")
                        .arg(n, 8, 10, QLatin1Char('0')));
             ++n) {
        }
    }

    QString todos() const { return e.dialogos.textos().join(QStringLiteral(" | ")); }
    // No box shows the engine's code as the program's error number, nor the engine's line alone.
    void sinCodigoNiTextoDelMotorSolo(const char* motor) const {
        for (const QString& t : e.dialogos.textos()) {
            EXPECT_FALSE(t.startsWith(QString::fromLatin1(motor))) << t.toStdString();
            for (const char* codigo : {"(5)", "(13)", "Error 5", "Error 13", "Error (5)", "Error (13)"})
                EXPECT_FALSE(t.contains(QString::fromLatin1(codigo))) << t.toStdString();
        }
    }
};

// --- another workstation holds the write lock --------------------------------------------------

struct CasoComando {
    const char* nombre;
    const char* caption = "";                 // of the second toolbar
    std::optional<BotonUtilVox> barra1 = {};  // of the first toolbar
    const QString* boton = nullptr;           // a button of the window
};

class BaseOcupada : public FallasDeLaBase, public ::testing::WithParamInterface<CasoComando> {};

// Each writing command meets the lock: the box says the database is busy with another workstation
// and offers Retry, which runs the command again (still busy here: the box again, then Cancel).
// Nothing is stored and no other owner is named.
TEST_P(BaseOcupada, ElComandoLoDiceYOfreceReintentar) {
    cargada();
    const QStringList antes = {QString::number(e.contar(QStringLiteral("MV_CONCILIACION"))),
                               QString::number(e.contar(QStringLiteral("MV_CONCILIACION_AUX"))),
                               QString::number(bloqueos())};
    OtroPuesto otro(e.archivoBase());
    e.datos().FijarTiempoEspera(0);
    e.dialogos.responder(respuesta::kReintentar);
    e.dialogos.responder(respuesta::kCancelar);
    const CasoComando& c = GetParam();
    if (*c.caption)
        barra2(c.caption);
    else if (c.barra1)
        barra1(*c.barra1);
    else
        clic(*c.boton);
    const auto mensajes = e.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 2) << todos().toStdString();
    for (const auto& msj : mensajes) {
        EXPECT_TRUE(msj.texto.contains(trelvada::mensajes::kBaseOcupada)) << msj.texto.toStdString();
        EXPECT_EQ(msj.estilo & 7, estilo::kReintentarCancelar) << msj.texto.toStdString();
    }
    EXPECT_FALSE(todos().contains(QStringLiteral("El usuario:"))) << todos().toStdString();
    sinCodigoNiTextoDelMotorSolo("database is locked");
    EXPECT_FALSE(e.dialogos.quedanRespuestas());
    EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("1"));
    const QStringList despues = {QString::number(e.contar(QStringLiteral("MV_CONCILIACION"))),
                                 QString::number(e.contar(QStringLiteral("MV_CONCILIACION_AUX"))),
                                 QString::number(bloqueos())};
    EXPECT_EQ(despues, antes);
}

INSTANTIATE_TEST_SUITE_P(Comandos, BaseOcupada,
                         ::testing::Values(CasoComando{"Actualizar", "Actualizar"},
                                           CasoComando{"Importar", "Importar"},
                                           CasoComando{"CargaManual", "Carga Manual"},
                                           CasoComando{"EliminarMov", "Eliminar Mov"},
                                           CasoComando{"Grabar", "", BotonUtilVox::Grabar},
                                           CasoComando{"Borrar", "", BotonUtilVox::Borrar},
                                           CasoComando{"QuitarIzquierda", "", {}, &ctl::CmdQuitarI},
                                           CasoComando{"QuitarDerecha", "", {}, &ctl::CmdQuitarD}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The first load of a new number: what it could not do is said in Spanish, with a retry where it
// would take the number; no box carries the engine's code, and no line is stored.
TEST_F(FallasDeLaBase, LaPrimeraCargaEnUnaBaseOcupadaLoDice) {
    encabezado();
    OtroPuesto otro(e.archivoBase());
    e.datos().FijarTiempoEspera(0);
    e.dialogos.limpiar();
    clic(ctl::CmdEjecutar);
    ASSERT_FALSE(e.dialogos.textos().isEmpty());
    for (const QString& t : e.dialogos.textos())
        EXPECT_TRUE(t.contains(trelvada::mensajes::kBaseOcupada)) << t.toStdString();
    bool conReintento = false;
    for (const auto& msj : e.dialogos.mensajes())
        conReintento |= (msj.estilo & 7) == estilo::kReintentarCancelar;
    EXPECT_TRUE(conReintento) << todos().toStdString();
    sinCodigoNiTextoDelMotorSolo("database is locked");
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 0);
    EXPECT_TRUE(m.habilitado(ctl::CmdEjecutar));
}

// "Cancelar" and closing the window while another workstation writes: this user's lock of the
// number cannot be released; said, with a retry (still busy here: the box again, then Cancel),
// and the command goes on (the window is reset, or the program ends).
TEST_F(FallasDeLaBase, CancelarYCerrarEnUnaBaseOcupadaDicenQueElNumeroQuedaTomado) {
    for (const bool cerrar : {false, true}) {
        SCOPED_TRACE(cerrar ? "cerrar" : "cancelar");
        if (!cerrar) cargada();
        OtroPuesto otro(e.archivoBase());
        e.datos().FijarTiempoEspera(0);
        e.dialogos.limpiar();
        e.dialogos.responder(respuesta::kReintentar);
        e.dialogos.responder(respuesta::kCancelar);
        if (cerrar)
            v.controlador.CerrarVentana();
        else
            barra1(BotonUtilVox::Cancelar);
        const auto mensajes = e.dialogos.mensajes();
        ASSERT_EQ(mensajes.size(), 2) << todos().toStdString();
        for (const auto& msj : mensajes) {
            EXPECT_TRUE(msj.texto.startsWith(conciliacion::mensajes::bloqueoNoLiberado(
                QStringLiteral("1"), trelvada::mensajes::kBaseOcupada)))
                << msj.texto.toStdString();
            EXPECT_EQ(msj.estilo & 7, estilo::kReintentarCancelar);
        }
        EXPECT_EQ(bloqueos(), 1);
        if (cerrar)
            EXPECT_EQ(e.salidas, QList<int>{0});
        else
            EXPECT_EQ(m.TxtFields.texto(QStringLiteral("IdConciliacion")), QStringLiteral("2"));
        // Reset, the window proposes the next number and holds no reconciliation: the close
        // releases the number it had.
        if (!cerrar) m.TxtFields.fijarTexto(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    }
}

// --- the file may grow no further ------------------------------------------------------------

// Enough ledger lines that their rows need pages the full file does not have.
class DiscoLleno : public FallasDeLaBase {
  protected:
    DiscoLleno() : FallasDeLaBase(300) {}
};

// Not even the number's lock finds room.
TEST_F(DiscoLleno, LaPrimeraCargaDiceQueElDiscoEstaLleno) {
    encabezado();
    e.llenarBase();
    controlLleno();
    e.dialogos.limpiar();
    clic(ctl::CmdEjecutar);
    ASSERT_FALSE(e.dialogos.textos().isEmpty());
    EXPECT_TRUE(todos().contains(trelvada::mensajes::kDiscoLleno)) << todos().toStdString();
    sinCodigoNiTextoDelMotorSolo("database or disk is full");
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 0);
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION_CAB")), 0);
}

TEST_F(DiscoLleno, ActualizarDiceQueElDiscoEstaLleno) {
    cargada();
    for (int i = 301; i <= 600; ++i) asiento(QStringLiteral("1110"), "2024-01-20", "D", "7.00", i);
    e.llenarBase();
    barra2("Actualizar");
    ASSERT_FALSE(e.dialogos.textos().isEmpty());
    EXPECT_TRUE(todos().contains(trelvada::mensajes::kDiscoLleno)) << todos().toStdString();
    sinCodigoNiTextoDelMotorSolo("database or disk is full");
    EXPECT_EQ(e.contar(QStringLiteral("MV_CONCILIACION")), 300);
}

// The balancing entry cannot claim its voucher number: nothing is posted and the box says why.
TEST_F(DiscoLleno, ElAsientoDeDiferenciaDiceQueElDiscoEstaLleno) {
    cargada();
    e.llenarBase();
    controlLleno();
    marcar(Lado::Derecha, m.Lvw2.id(0));
    clic(ctl::CmdAsiento);
    ASSERT_FALSE(e.dialogos.textos().isEmpty());
    EXPECT_TRUE(todos().contains(trelvada::mensajes::kDiscoLleno)) << todos().toStdString();
    sinCodigoNiTextoDelMotorSolo("database or disk is full");
    EXPECT_EQ(e.contar(QStringLiteral("MV_ASIENTOS"), QStringLiteral("TC = 'CBCR'")), 0);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 300);
}

// --- a file that takes no write --------------------------------------------------------------

// A reconciliation opened for viewing on a database that takes no writes (the connection is made
// query-only, as a read-only file leaves it): "Quitar" and "Cargar Asiento" give that reason, not
// the finalized one.
TEST_F(FallasDeLaBase, QuitarYCargarAsientoEnUnaBaseDeSoloLecturaDicenPorQue) {
    cargada();
    barra1(BotonUtilVox::Grabar);
    e.ejecutar("PRAGMA query_only = 1");
    tipear(QStringLiteral("IdConciliacion"), QStringLiteral("1"));
    ASSERT_TRUE(m.SoloLectura);
    const QString motivo = conciliacion::mensajes::baseSoloLectura(e.datos().NombreBase);
    for (const char* control : {"CmdQuitarI", "CmdAsiento"}) {
        e.dialogos.limpiar();
        if (QLatin1String(control) == QLatin1String("CmdAsiento")) v.seleccionar(Lado::Derecha, 0);
        auto* b = qobject_cast<QAbstractButton*>(v.ventana.widget(QString::fromLatin1(control)));
        ASSERT_NE(b, nullptr);
        b->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(e.dialogos.textos().size(), 1) << control << ": " << todos().toStdString();
        EXPECT_EQ(e.dialogos.textos().first(), motivo) << control;
    }
    e.ejecutar("PRAGMA query_only = 0");
}

}  // namespace
}  // namespace trelvada::prueba
