// Two workstations on one database: two sessions (each its own connection to the same embedded
// file, its own user and dialogs) running the window's own routines.

#include <QSqlQuery>

#include "CabeceraTrelvadaPrueba.h"
#include "platform/ClsEquipo.h"
#include "reconciliation/loading/ComandosCarga.h"
#include "reconciliation/loading/Mensajes.h"
#include "reconciliation/loading/MotorCarga.h"

namespace trelvada::conciliacion::prueba {
namespace {

// The second workstation: user LUIS, its own connection and window model.
struct Estacion {
    Estacion(::trelvada::prueba::EntornoPrueba& e, const QString& usuario)
        : sesion(dialogos, e.reloj, e.escritorio) {
        sesion.datos.NombreServidor = QStringLiteral("sqlite");
        sesion.datos.NombreBase = e.archivoBase();
        EXPECT_TRUE(sesion.datos.Conectar());
        sesion.UsuarioActual = usuario;
        sesion.ParametroAdicional = QStringLiteral("BCO");
        m = std::make_unique<ModeloTrelvada>(sesion);
        s = std::make_unique<::trelvada::prueba::ServiciosPrueba>(*m, aviso);
        s->cargar = [](bool) {};
        s->leerConfig = s->recuperar = s->periodo = [] {};
        r = std::make_unique<RutinasCabecera>(*m, *s);
        m->Form_Load(*s);
        dialogos.limpiar();
    }
    void validar(const QString& campo, const QString& valor) {
        m->TxtFields.fijarTexto(campo, valor);
        r->cabecera.CampoValida(m->TxtFields.IndiceCampo(campo));
    }
    QString texto(const QString& campo) const { return m->TxtFields.texto(campo); }

    DialogosGuionados dialogos;
    core::Sesion sesion;
    sesion::Dll_Display aviso;
    std::unique_ptr<ModeloTrelvada> m;
    std::unique_ptr<::trelvada::prueba::ServiciosPrueba> s;
    std::unique_ptr<RutinasCabecera> r;
};

class DosEstaciones : public VentanaCabecera {
  protected:
    void SetUp() override {
        VentanaCabecera::SetUp();
        e.ejecutar("INSERT INTO TA_USUARIOS (Nombre, Administrador) VALUES ('LUIS', 0)");
        cuenta("1110");
    }
    Estacion& otra() {
        if (!b) b = std::make_unique<Estacion>(e, QStringLiteral("LUIS"));
        return *b;
    }
    // A stored line of reconciliation `numero` (unchecked) with the key of ledger line `asiento`.
    qint64 lineaGuardada(const QString& numero, int asiento, const char* importe = "10") {
        e.ejecutar(
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO "
            "ASIENTO], "
            "PERIODO, TIPO_REG, FECHAMOV, IMPORTE, CONCILIADO) VALUES (?, '1110', 1, 1, ?, 2024, 'A', "
            "'2024-02-05', ?, 0)",
            {ClsUtilidades::CodigoAncho(numero, 15), asiento, ::trelvada::prueba::importe(importe)});
        return e.valor("SELECT MAX(ID) FROM MV_CONCILIACION").toLongLong();
    }
    void lineaMayor(int asiento, const char* importe) {
        e.ejecutar(
            "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
            "IMPORTE, Detalle, NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, "
            "TIPO_REG) VALUES ('1110', '2024-02-05', '2024-02-05', 'FC', '0001', '00000123', 'A', 'D', ?, "
            "'linea', '0017-1', 1, 1, ?, 2024, 'A')",
            {::trelvada::prueba::importe(importe), asiento});
    }
    QString mensajeBloqueoDe(const QString& usuario) {
        return mensajes::bloqueo(ClsEquipo::NombreEquipo() + QLatin1Char('|') + usuario);
    }
    qint64 cabeceras() { return e.contar("MV_CONCILIACION_CAB"); }

    std::unique_ptr<Estacion> b;
};

TEST_F(DosEstaciones, AlAbrirElMismoNumeroSoloEntraUnoYElOtroNoCargaNada) {
    cabecera("5", "BCO", "1110", "2024-02-01", "2024-02-29");
    cargar();
    validar(campo::IdConciliacion, "5");
    ASSERT_FALSE(m->HuboError);
    otra().validar(campo::IdConciliacion, "5");
    EXPECT_TRUE(b->m->HuboError);
    EXPECT_EQ(b->dialogos.textos(), QStringList{mensajeBloqueoDe("ANA")});
    EXPECT_TRUE(b->s->cargas.empty());                // refused before anything loads
    EXPECT_EQ(b->texto(campo::IdConciliacion), "6");  // a number being typed moves on
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 1);
    EXPECT_EQ(bloqueos("00000005", dueno()), 1);
}

TEST_F(DosEstaciones, CerosALaIzquierdaNombranElMismoNumero) {
    cabecera("1", "BCO", "1110", "2024-02-01", "2024-02-29");
    cargar();
    validar(campo::IdConciliacion, "001");
    ASSERT_FALSE(m->HuboError);
    EXPECT_EQ(texto(campo::IdConciliacion), "1");
    EXPECT_EQ(cargas().size(), 1u);  // the stored "1" was opened
    otra().validar(campo::IdConciliacion, "01");
    EXPECT_TRUE(b->m->HuboError);
    EXPECT_EQ(b->dialogos.textos(), QStringList{mensajeBloqueoDe("ANA")});
}

TEST_F(DosEstaciones, TrasLaTomaDelAdministradorElPrimeroNoGrabaYConservaSuNumero) {
    cabecera("5", "BCO", "1110", "2024-02-01", "2024-02-29");
    const qint64 id = lineaGuardada("5", 1);
    cargar();
    validar(campo::IdConciliacion, "5");
    ASSERT_FALSE(m->HuboError);
    m->Lvw.agregar(fila(m->Lvw, "1", true, QString::number(id)));

    e.ejecutar("UPDATE TA_USUARIOS SET Administrador = 1 WHERE Nombre = 'LUIS'");
    otra().dialogos.responder(respuesta::kSi);
    b->validar(campo::IdConciliacion, "5");
    ASSERT_FALSE(b->m->HuboError);

    e.dialogos.limpiar();
    EXPECT_FALSE(r->pasar(Comando::Grabar, [&] { r->comandos.Grabar(); }));
    EXPECT_TRUE(m->HuboError);
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_EQ(mensajes()[0], mensajeBloqueoDe("LUIS"));
    EXPECT_EQ(texto(campo::IdConciliacion), "5");  // the open reconciliation keeps its number
    EXPECT_EQ(e.contar("MV_CONCILIACION", "CONCILIADO = 1"), 0);
    EXPECT_EQ(cabeceras(), 1);

    // The administrator saves; the first owner's taken-over row waits for its own release.
    EXPECT_TRUE(b->r->pasar(Comando::Grabar, [&] { b->r->comandos.Grabar(); }));
    EXPECT_FALSE(b->m->HuboError);
    EXPECT_EQ(cabeceras(), 1);
    EXPECT_EQ(bloqueos("00000005", dueno()), 1);
    // Asked whether to save the tick it cannot save, the first owner drops it.
    e.dialogos.responder(respuesta::kNo);
    r->comandos.Cancelar();
    EXPECT_EQ(e.contar("V_MV_CTROL_CPTE"), 0);
}

TEST_F(DosEstaciones, LaPrimeraCargaDeUnNumeroNuevoLoTomaYLaOtraNoGuardaNada) {
    lineaMayor(1, "10");
    cargar();
    abrirNueva("8");
    escribir(campo::FechaD, "01/02/2024");
    escribir(campo::FechaH, "29/02/2024");
    r->pasar(Comando::Cargar, [&] { CmdEjecutar_Click(*m, r->cabecera, aviso); });
    EXPECT_EQ(bloqueos("00000008", dueno()), 1);
    EXPECT_EQ(e.contar("MV_CONCILIACION"), 1);

    otra().validar(campo::IdConciliacion, "8");
    EXPECT_TRUE(b->m->HuboError);
    EXPECT_EQ(b->dialogos.textos(), QStringList{mensajeBloqueoDe("ANA")});
    EXPECT_EQ(e.contar("MV_CONCILIACION"), 1);
    EXPECT_EQ(cabeceras(), 1);
}

// The other workstation read the stored keys before this one loaded the same account: its inserts
// still store no line twice, and its list shows none of them.
TEST_F(DosEstaciones, DosCargasALaVezDeLaMismaCuentaGuardanCadaLineaUnaVez) {
    lineaMayor(1, "10");
    lineaMayor(2, "20");
    cargar();
    abrirNueva("8");
    escribir(campo::FechaD, "01/02/2024");
    escribir(campo::FechaH, "29/02/2024");
    Estacion& otraEstacion = otra();
    otraEstacion.validar(campo::IdConciliacion, "9");
    otraEstacion.validar(campo::Cuenta, "1110");
    otraEstacion.m->TxtFields.fijarTexto(campo::FechaD, QStringLiteral("01/02/2024"));
    otraEstacion.m->TxtFields.fijarTexto(campo::FechaH, QStringLiteral("29/02/2024"));

    MotorCarga motor(*b->m, b->aviso, Procedimiento::CargaBco);
    bool primera = true;
    motor.recorrer(Lado::Izquierda, [&](const LineaAsiento& l) {
        if (primera) {
            primera = false;
            CmdEjecutar_Click(*m, r->cabecera, aviso);  // this workstation loads all of it meanwhile
        }
        if (!motor.retenida(l)) motor.agregarLinea(l);
    });
    EXPECT_EQ(e.contar("MV_CONCILIACION"), 2);
    EXPECT_EQ(e.contar("MV_CONCILIACION", "IDCONCILIACION = ?", {ClsUtilidades::CodigoAncho("8", 15)}), 2);
    EXPECT_EQ(m->Lvw.cantidadMostradas(), 2);
    EXPECT_EQ(b->m->Lvw.cantidadMostradas(), 0);
}

// A commit the database refuses (here a deferred key that the second line breaks) is told, and the
// list keeps no row whose ID the rollback took away.
TEST_F(DosEstaciones, UnaConfirmacionFallidaSeAvisaYLaListaNoMuestraLoQueNoSeGuardo) {
    lineaMayor(1, "10");
    lineaMayor(2, "20");
    e.ejecutar("CREATE TABLE PADRE (ID INTEGER PRIMARY KEY)");
    e.ejecutar("CREATE TABLE HIJO (P INTEGER REFERENCES PADRE (ID) DEFERRABLE INITIALLY DEFERRED)");
    QSqlQuery q(e.datos().base());  // one statement with its own ";" inside
    ASSERT_TRUE(
        q.exec("CREATE TRIGGER ROMPE AFTER INSERT ON MV_CONCILIACION WHEN NEW.[NUMERO ASIENTO] = 2 BEGIN "
               "INSERT INTO HIJO (P) VALUES (99); END"));
    cargar();
    abrirNueva("8");
    escribir(campo::FechaD, "01/02/2024");
    escribir(campo::FechaH, "29/02/2024");
    CmdEjecutar_Click(*m, r->cabecera, aviso);

    ASSERT_FALSE(mensajes().isEmpty());
    EXPECT_TRUE(mensajes()[0].startsWith(mensajes::noSePudieronGrabarLineas(2, QString())));
    EXPECT_EQ(e.contar("MV_CONCILIACION"), 0);
    for (qint64 i = 0; i < m->Lvw.cantidadMostradas(); ++i)
        EXPECT_EQ(e.contar("MV_CONCILIACION", "ID = ?", {m->Lvw.fila(i).id}), 1);
    EXPECT_EQ(m->Lvw.cantidadMostradas(), 0);
    EXPECT_TRUE(m->habilitado(ctl::CmdEjecutar));  // the load can be run again
}

TEST_F(DosEstaciones, UnaFinalizadaNoAceptaNingunaEscrituraYAbrirlaNoEscribe) {
    cabecera("5", "BCO", "1110", "2024-02-01", "2024-02-29", 1);
    lineaGuardada("5", 1, "10");
    lineaMayor(1, "12");  // the ledger amount changed since
    lineaMayor(2, "30");  // and a line no reconciliation holds
    cargar();
    s->cargar = nullptr;  // the program's own reload
    escribir(campo::FechaD, "01/02/2024");
    validar(campo::IdConciliacion, "5");
    ASSERT_TRUE(m->SoloLectura);
    EXPECT_EQ(m->Lvw.cantidadMostradas(), 1);  // shown as stored
    EXPECT_EQ(e.valor("SELECT IMPORTE FROM MV_CONCILIACION").toLongLong(),
              Moneda::desdeEntero(10).diezmilesimos());
    EXPECT_EQ(e.contar("MV_CONCILIACION"), 1);

    e.dialogos.limpiar();
    EXPECT_FALSE(r->pasar(Comando::Cargar, [&] { CmdEjecutar_Click(*m, r->cabecera, aviso); }));
    EXPECT_FALSE(r->pasar(Comando::Actualizar, [&] { CmdCargar_Click(*m, aviso); }));
    EXPECT_FALSE(r->pasar(Comando::Grabar, [&] { r->comandos.Grabar(); }));
    EXPECT_EQ(mensajes(), QStringList(3, mensajes::kMensajeFinalizada));
    // The correction window's refresh passes its own gates: a finalized reconciliation is shown as
    // stored, so the refresh writes nothing.
    EXPECT_TRUE(r->pasar(Comando::CorregirCobranza, [&] {}));
    EXPECT_EQ(e.contar("MV_CONCILIACION"), 1);
    EXPECT_EQ(e.contar("MV_CONCILIACION_AUX"), 0);
    EXPECT_EQ(e.contar("MV_CONCILIACION_CAB", "Finalizada = 1"), 1);
    EXPECT_EQ(texto(campo::IdConciliacion), "5");
}

TEST_F(DosEstaciones, ElNumeroPropuestoNuncaNombraUnoExistente) {
    cargar();
    lineaGuardada("999", 1);
    cabecera("1000", "BCO", "1110", "2024-02-01", "2024-02-29");  // a header without lines
    bloqueo("00001001", "PC7|LUIS");                              // a number being created
    m->ProximoNumero();
    EXPECT_EQ(texto(campo::IdConciliacion), "1002");
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba
