#include <gtest/gtest.h>

#include "FilasDePrueba.h"
#include "reconciliation/matching/GrabarConciliacion.h"
#include "support/Entorno.h"

namespace trelvada::conciliacion {
namespace {

using ayuda::Der;
using ayuda::Izq;

class Grabar : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int id : {1, 2, 3})
            entorno.ejecutar(
                "INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION, CONCILIADO, CONCILIADOCON) "
                "VALUES (?, '              7', 0, '')",
                {id});
        for (int id : {40, 41})
            entorno.ejecutar(
                "INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion, CONCILIADO, CONCILIA) "
                "VALUES (?, '              7', 1, '|9|')",
                {id});
        ayuda::llenar(izquierda, ayuda::filas<Izq>({{.id = "1", .marcada = true, .vinculo = "|40|"},
                                                    {.id = " 2 "},
                                                    {.id = "3", .marcada = true},
                                                    {.id = "  "}}));
        ayuda::llenar(derecha, ayuda::filas<Der>({{.id = "40", .marcada = true, .vinculo = "|1|"},
                                                  {.id = "41", .vinculo = "|3|"}}));
        cabecera = {.numero = "7",
                    .modo = "BCO",
                    .cuenta = "1110",
                    .fecha = "15/03/2024",
                    .observaciones = "  cheque 'diferido'  ",
                    .fechaDesde = "01/02/2024",
                    .fechaHasta = "29/02/2024",
                    .fechaDesde2 = "",
                    .fechaHasta2 = ""};
    }

    QVariant cab(const char* columna) {
        return entorno.valor(
            QStringLiteral("SELECT %1 FROM MV_CONCILIACION_CAB").arg(QLatin1String(columna)));
    }

    ::trelvada::prueba::EntornoPrueba entorno;
    ListaConciliacion izquierda{Lado::Izquierda};
    ListaConciliacion derecha{Lado::Derecha};
    CabeceraConciliacion cabecera;
    bool huboError = false;
};

TEST_F(Grabar, LasFilasQuedanComoEnLasListas) {
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_FALSE(huboError);
    auto izq = [&](int id, const char* col) {
        return entorno.valor(
            QStringLiteral("SELECT %1 FROM MV_CONCILIACION WHERE ID = ?").arg(QLatin1String(col)), {id});
    };
    EXPECT_EQ(izq(1, "CONCILIADO").toInt(), 1);
    EXPECT_EQ(izq(1, "CONCILIADOCON").toString(), "|40|");
    EXPECT_EQ(izq(1, "IDCONCAUX").toInt(), 1);
    EXPECT_EQ(izq(2, "IDCONCAUX").toInt(), 2);  // the ID cell is trimmed
    // Checked without a link: reconciled with an empty link text.
    EXPECT_EQ(izq(3, "CONCILIADO").toInt(), 1);
    EXPECT_EQ(izq(3, "CONCILIADOCON").toString(), "");
    auto der = [&](int id, const char* col) {
        return entorno.valor(
            QStringLiteral("SELECT %1 FROM MV_CONCILIACION_AUX WHERE ID = ?").arg(QLatin1String(col)), {id});
    };
    EXPECT_EQ(der(40, "CONCILIA").toString(), "|1|");
    // Unchecked: stored unchecked and without its stale link.
    EXPECT_EQ(der(41, "CONCILIADO").toInt(), 0);
    EXPECT_EQ(der(41, "CONCILIA").toString(), "");
}

TEST_F(Grabar, FilaSinIdNoTocaNingunaFila) {
    entorno.ejecutar("INSERT INTO MV_CONCILIACION (ID, IDCONCAUX, CONCILIADO) VALUES (0, 55, 0)");
    ayuda::llenar(izquierda, ayuda::filas<Izq>({{.id = "   ", .marcada = true}}));
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    // A blank ID binds Null, which matches no row (not the row 0 a number would).
    EXPECT_EQ(entorno.valor("SELECT IDCONCAUX FROM MV_CONCILIACION WHERE ID = 0").toInt(), 55);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 1"), 0);
    EXPECT_FALSE(huboError);
}

TEST_F(Grabar, CabeceraSeInsertaYLuegoSeActualizaConElNumeroA15) {
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
    EXPECT_EQ(cab("Idconciliacion").toString(), QString(14, ' ') + "7");
    EXPECT_EQ(cab("TIPO").toString(), "BCO");
    EXPECT_EQ(cab("Cuenta").toString(), "1110");
    EXPECT_EQ(cab("FECHA").toString(), "2024-03-15");
    EXPECT_EQ(cab("fechahasta").toString(), "2024-02-29");
    EXPECT_TRUE(cab("fechadesde2").isNull());
    // Quotes are kept (values are bound), blanks around are trimmed.
    EXPECT_EQ(cab("observaciones").toString(), "cheque 'diferido'");
    EXPECT_EQ(cab("Finalizada").toInt(), 0);

    entorno.ejecutar("UPDATE MV_CONCILIACION_CAB SET Finalizada = 1");
    cabecera.observaciones = "segunda";
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
    EXPECT_EQ(cab("observaciones").toString(), "segunda");
    EXPECT_EQ(cab("Finalizada").toInt(), 0);
    EXPECT_FALSE(huboError);
    EXPECT_TRUE(entorno.dialogos.registros().isEmpty());
}

TEST_F(Grabar, CabeceraRechazadaAvisaYLevantaHuboError) {
    entorno.ejecutar("DROP TABLE MV_CONCILIACION_CAB");
    entorno.ejecutar(
        "CREATE TABLE MV_CONCILIACION_CAB (Idconciliacion TEXT, TIPO TEXT, Cuenta TEXT NOT NULL, "
        "FECHA TEXT, observaciones TEXT, fechadesde TEXT, fechahasta TEXT, fechadesde2 TEXT, "
        "fechahasta2 TEXT, Finalizada INTEGER)");
    cabecera.cuenta = "null";  // the field list stores Null for it
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_TRUE(huboError);
    ASSERT_EQ(entorno.dialogos.mensajes().size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes()[0].texto.contains("NOT NULL", Qt::CaseInsensitive));
    EXPECT_EQ(entorno.dialogos.mensajes()[0].estilo, estilo::kSoloAceptar);
    // Nothing of the save stays: the rows go back with the header.
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 1"), 0);
}

// A failing row statement asks "ACTUALIZAR DATOS": Ignore goes on, any other answer ends the save.
TEST_F(Grabar, FilaQueFallaPreguntaYSigueOTermina) {
    entorno.ejecutar("ALTER TABLE MV_CONCILIACION_AUX RENAME TO OTRA");
    entorno.dialogos.responder(respuesta::kIgnorar);
    entorno.dialogos.responder(respuesta::kIgnorar);
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_FALSE(huboError);
    ASSERT_EQ(entorno.dialogos.mensajes().size(), 2);
    EXPECT_EQ(entorno.dialogos.mensajes()[0].titulo, "ACTUALIZAR DATOS");
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);

    entorno.ejecutar("DELETE FROM MV_CONCILIACION_CAB");
    entorno.dialogos.limpiar();
    entorno.dialogos.responder(respuesta::kAnular);
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_TRUE(huboError);
    EXPECT_EQ(entorno.dialogos.mensajes().size(), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 0);
    // The first save stays; the one left at the error went back whole.
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 1"), 2);
}

TEST_F(Grabar, FechaIlegibleEsUnErrorQueSePuedeSaltar) {
    cabecera.fechaHasta = "31/02/2024";
    entorno.dialogos.responder(respuesta::kIgnorar);
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    ASSERT_EQ(entorno.dialogos.mensajes().size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes()[0].texto.contains("31/02/2024"));
    EXPECT_FALSE(huboError);
    EXPECT_TRUE(cab("fechahasta").isNull());
    EXPECT_EQ(cab("fechadesde").toString(), "2024-02-01");
}

}  // namespace
}  // namespace trelvada::conciliacion
