#include "PruebaCarga.h"
#include "reconciliation/loading/Mensajes.h"

namespace trelvada::conciliacion::prueba_carga {
namespace {

// The closing steps shared by the refreshes, driven through the engine as a refresh drives it.
class PasosRefresco : public PruebaCarga {
  protected:
    PasosRefresco() { m.InicializaListas(true, true); }

    // A stored left row listed with its key; returns its ID.
    qint64 filaIzquierda(int secuencia, const QString& tipoReg = "A", bool marcada = false,
                         const QString& vinculo = {}) {
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, "
            "[NUMERO ASIENTO], PERIODO, TIPO_REG, CONCILIADO, CONCILIADOCON) "
            "VALUES ('              7', '1110', ?, 1, 10, 2024, ?, ?, ?)",
            {secuencia, tipoReg, marcada ? 1 : 0, vinculo});
        const qint64 id = entorno.valor("SELECT MAX(ID) FROM MV_CONCILIACION").toLongLong();
        FilaLista f;
        f.marcada = marcada;
        f.id = id;
        f.vinculo = vinculo;
        f.clave = {secuencia, 1, 10, 2024, tipoReg};
        m.Lvw.agregar(f);
        return id;
    }

    void filaDerecha(qint64 id, bool marcada, const QString& vinculo) {
        entorno.ejecutar(
            "INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, CONCILIADO, CONCILIA) "
            "VALUES (?, '              7', ?, ?)",
            {id, marcada ? 1 : 0, vinculo});
        FilaLista f;
        f.marcada = marcada;
        f.id = id;
        f.vinculo = vinculo;
        m.Lvw2.agregar(f);
    }

    QStringList ids(const ListaConciliacion& l) {
        QStringList r;
        for (qint64 i = 0; i < l.cantidadMostradas(); ++i) r << l.texto(i, l.columnaId());
        return r;
    }
};

// Vanished, changed and same-key lines; a key differing only in case still matches.
TEST_F(PasosRefresco, QuitaSoloLasLineasQueYaNoEstanEnElMayor) {
    asiento({.importe = 999, .secuencia = 1});         // amount changed, same key: stays
    asiento({.secuencia = 2, .tipoReg = "b"});         // key in another case: stays
    asiento({.fecha = "2024-03-05", .secuencia = 3});  // outside the period now: vanished
    const qint64 a = filaIzquierda(1);
    const qint64 b = filaIzquierda(2, "B");
    filaIzquierda(3);
    filaIzquierda(4);  // deleted from the journal
    filaIzquierda(5);  // also gone, right after another vanished row

    MotorCarga motor(m, aviso, Procedimiento::RefrescoBco);
    ContadoresCambio c;
    const ResultadoPaso r =
        motor.recorrerDiferencias(Lado::Izquierda, [](const AlmacenConciliacion::DiferenciaMayor&) {});
    motor.QuitarLineasDesaparecidas(Lado::Izquierda, r, c);
    EXPECT_EQ(c.eliminados, 3);
    EXPECT_EQ(ids(m.Lvw), (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_EQ(entorno.contar("MV_CONCILIACION"), 2);
}

// An abort keeps the rows of the unread part of the result: the test uses the whole period.
TEST_F(PasosRefresco, TrasAbortarSeComparaConTodoElResultado) {
    for (int i = 1; i <= 3; ++i) {
        asiento({.secuencia = i});
        filaIzquierda(i);
    }
    entorno.ejecutar("UPDATE MV_CONCILIACION SET IMPORTE = 5");  // every line differs: all walked
    vista.presionarEn = {1};
    entorno.dialogos.responder(respuesta::kSi);
    MotorCarga motor(m, aviso, Procedimiento::RefrescoBco);
    ContadoresCambio c;
    int trabajadas = 0;
    const ResultadoPaso r = motor.recorrerDiferencias(
        Lado::Izquierda, [&](const AlmacenConciliacion::DiferenciaMayor&) { ++trabajadas; });
    EXPECT_TRUE(r.abortado);
    EXPECT_EQ(trabajadas, 0);
    motor.QuitarLineasDesaparecidas(Lado::Izquierda, r, c);
    EXPECT_EQ(c.eliminados, 0);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 3);
}

// An empty ledger result is far more often a wrong period: nothing is deleted on that side.
TEST_F(PasosRefresco, ResultadoVacioNoBorraNada) {
    filaIzquierda(1);
    MotorCarga motor(m, aviso, Procedimiento::RefrescoBco);
    ContadoresCambio c;
    const ResultadoPaso r =
        motor.recorrerDiferencias(Lado::Izquierda, [](const AlmacenConciliacion::DiferenciaMayor&) {});
    EXPECT_TRUE(r.desaparecidas.empty());
    motor.QuitarLineasDesaparecidas(Lado::Izquierda, r, c);
    EXPECT_EQ(c.eliminados, 0);
    EXPECT_EQ(m.Lvw.cantidadMostradas(), 1);
}

// Bank refreshes hold a line by the eight-field key first, by the six-field one only when no row
// has its voucher; a line nobody holds is added in blue. A first load holds by six fields.
TEST_F(PasosRefresco, ClaveDeOchoCamposYFilaNuevaAzul) {
    asiento({.secuencia = 1, .letra = "B"});
    asiento({.secuencia = 2, .letra = "B"});
    const char* guardar =
        "INSERT INTO MV_CONCILIACION (IDCONCILIACION, CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], "
        "PERIODO, TIPO_REG, TC, IDCOMPROBANTE, IMPORTE) VALUES ('              3', '1110', 1, 1, 10, 2024, "
        "'A', 'FC', ?, ?)";
    entorno.ejecutar(guardar, {"000100000123A", ::trelvada::prueba::importe(100)});
    entorno.ejecutar(guardar, {"000100000123B", ::trelvada::prueba::importe(100)});
    const qint64 conComprobante = entorno.valor("SELECT MAX(ID) FROM MV_CONCILIACION").toLongLong();
    MotorCarga seis(m, aviso, Procedimiento::CargaBco);
    MotorCarga ocho(m, aviso, Procedimiento::RefrescoBco);
    QList<qint64> retenidaSeis;
    seis.recorrer(Lado::Izquierda, [&](const LineaAsiento& l) {
        retenidaSeis << (seis.retenida(l) ? seis.retenida(l)->id : 0);
    });
    QList<qint64> retenidaOcho;
    ocho.recorrerDiferencias(Lado::Izquierda, [&](const AlmacenConciliacion::DiferenciaMayor& d) {
        retenidaOcho << d.idGuardada;
        if (d.idGuardada == 0) ocho.agregarLinea(d.linea);
    });
    EXPECT_EQ(retenidaSeis, (QList<qint64>{conComprobante - 1, 0}));
    // The held line's amount is unchanged: only the new line comes back.
    EXPECT_EQ(retenidaOcho, QList<qint64>{0});
    ASSERT_EQ(m.Lvw.cantidadMostradas(), 1);
    EXPECT_EQ(m.Lvw.fila(0).color, ColorFila::Azul);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "SECUENCIA = 2 AND IDCOMPROBANTE = '000100000123B'"), 1);

    // A changed amount comes back with the row holding the voucher, not the first by ID.
    entorno.ejecutar("UPDATE MV_ASIENTOS SET IMPORTE = ? WHERE SECUENCIA = 1",
                     {::trelvada::prueba::importe(7)});
    MotorCarga otra(m, aviso, Procedimiento::RefrescoBco);
    retenidaOcho.clear();
    otra.recorrerDiferencias(Lado::Izquierda, [&](const AlmacenConciliacion::DiferenciaMayor& d) {
        retenidaOcho << d.idGuardada;
        EXPECT_EQ(d.importeGuardado.value_or(Moneda()), Moneda::desdeEntero(100));
    });
    EXPECT_EQ(retenidaOcho, QList<qint64>{conComprobante});
}

// Orphans: "|15|" names ID 15 only, never 1 or 5; an empty link never has a partner; released
// rows are stored as not reconciled.
TEST_F(PasosRefresco, LiberaVinculosHuerfanosPorToken) {
    const qint64 uno = filaIzquierda(1, "A", true, "|40|");  // partner 40 is checked: kept
    const qint64 dos = filaIzquierda(2, "A", true, "|41|");  // 41 is released first: released
    const qint64 tres = filaIzquierda(3, "A", true, "");     // empty link: released
    filaDerecha(40, true, QStringLiteral("|%1|").arg(uno));
    filaDerecha(41, true, "|15|");   // no left row 15
    filaDerecha(42, false, "|99|");  // unchecked: not examined
    (void)dos;
    MotorCarga motor(m, aviso, Procedimiento::RefrescoCta);
    motor.LiberarVinculosHuerfanos();

    EXPECT_TRUE(m.Lvw.fila(0).marcada);
    EXPECT_FALSE(m.Lvw.fila(1).marcada);
    EXPECT_EQ(m.Lvw.fila(1).vinculo, "");
    EXPECT_FALSE(m.Lvw.fila(2).marcada);
    EXPECT_TRUE(m.Lvw2.fila(0).marcada);
    EXPECT_FALSE(m.Lvw2.fila(1).marcada);
    EXPECT_EQ(m.Lvw2.fila(1).vinculo, "");
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_AUX", "ID = 41 AND CONCILIADO = 0 AND CONCILIA = ''"), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 0 AND CONCILIADOCON = '' AND IDCONCAUX = ID"),
              2);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "ID = ? AND CONCILIADO = 1", {tres}), 0);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_AUX", "ID = 42 AND CONCILIA = '|99|'"), 1);

    // Left rows 1 and 5 are checked, yet "|15|" names neither.
    m.InicializaListas(true, true);
    filaIzquierda(1, "A", true, "|15|");
    entorno.ejecutar("UPDATE MV_CONCILIACION SET ID = 5 WHERE ID = (SELECT MAX(ID) FROM MV_CONCILIACION)");
    m.Lvw.modificarMostradas([](qint64 i, FilaLista& f) {
        if (i == 0) f.id = 5;
    });
    FilaLista f;
    f.marcada = true;
    f.id = 1;
    f.vinculo = "|15|";
    m.Lvw.agregar(f);
    filaDerecha(15, true, "|1|5|");
    // The right row 15 has its partners; the left rows name 15, which is checked: all kept.
    motor.LiberarVinculosHuerfanos();
    EXPECT_TRUE(m.Lvw2.fila(0).marcada);
    EXPECT_TRUE(m.Lvw.fila(0).marcada && m.Lvw.fila(1).marcada);
    m.Lvw2.fijarVinculo(0, "|15|");
    motor.LiberarVinculosHuerfanos();
    EXPECT_FALSE(m.Lvw2.fila(0).marcada);
}

TEST_F(PasosRefresco, ResumenDeCambiosSoloCuandoHayAlguno) {
    MotorCarga motor(m, aviso, Procedimiento::RefrescoCta);
    motor.CierreRefresco({});
    EXPECT_TRUE(entorno.dialogos.mensajes().isEmpty());
    EXPECT_TRUE(m.Lvw.ordenada());
    EXPECT_TRUE(m.habilitado(ctl::TabConfiguracion));

    motor.CierreRefresco(ContadoresCambio{.nuevos = 2, .modificados = 0, .eliminados = 13});
    ASSERT_EQ(entorno.dialogos.mensajes().size(), 1);
    const auto msg = entorno.dialogos.mensajes().first();
    EXPECT_EQ(msg.titulo, mensajes::kAvisoUsuario);
    EXPECT_EQ(msg.estilo, estilo::kSoloAceptar | estilo::kInformacion);
    EXPECT_EQ(msg.texto, mensajes::resumenCambios(2, 0, 13));
}

// Key texts print alike from the ledger and from stored rows.
TEST(ClavesDeLinea, TextoCanonicoSinDecimalesYSinDistinguirMayusculas) {
    EXPECT_EQ(textoClave(QVariant(12.0)), "12");
    EXPECT_EQ(textoClave(QVariant(qint64(12))), "12");
    EXPECT_EQ(textoClave(QVariant()), "");
    EXPECT_EQ(claveRetencion(QVariantList{"1110 ", 12.0, 1, 10, 2024, "a"}),
              claveRetencion(QVariantList{"1110", 12, 1.0, 10, "2024", "A"}));
    EXPECT_NE(claveRetencion(QVariantList{"1110", 1, 1, 10, 2024, "A"}),
              claveRetencion(QVariantList{"1110", 11, 1, 10, 2024, "A"}));
}

// A ledger line's key, made from its typed values, is the key of the row that stores it as texts:
// numbers of any type, case (accented letters too), trailing blanks, Null parts as empty texts.
TEST(ClavesDeLinea, LaLineaDelMayorDaLaClaveDeSuFilaGuardada) {
    LineaAsiento l;
    l.cuenta = QStringLiteral("1110  ");
    l.secuencia = QVariant(qint64(-12));
    l.mesOperativo = QVariant(3);
    l.numeroAsiento = QVariant(4501.0);
    l.periodo = QVariant();
    l.tipoReg = QStringLiteral("ñandú x");
    l.tc = QStringLiteral("fc ");
    l.sucursal = QStringLiteral("0001");
    l.numero = QStringLiteral("00000042");
    l.letra = QStringLiteral("b");
    const QVariantList guardada{"1110", "-12", "3", "4501", "", "ÑANDÚ X"};
    EXPECT_EQ(claveRetencion(l, false), claveRetencion(guardada));
    EXPECT_EQ(claveRetencion(l, true), claveRetencion(guardada + QVariantList{"FC", "000100000042B"}));
    l.letra = QVariant();  // a voucher with a Null part is stored empty
    EXPECT_EQ(claveRetencion(l, true), claveRetencion(guardada + QVariantList{"FC", ""}));
}

}  // namespace
}  // namespace trelvada::conciliacion::prueba_carga
