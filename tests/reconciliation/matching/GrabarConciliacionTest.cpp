#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "FilasDePrueba.h"
#include "reconciliation/matching/GrabarConciliacion.h"
#include "reconciliation/matching/Mensajes.h"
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
        entorno.ejecutar("CREATE TABLE ESCRITAS (ID INTEGER)");
    }

    // A statement as written (a trigger's body holds semicolons).
    void sql(const QString& texto) {
        QSqlQuery q(entorno.datos().base());
        ASSERT_TRUE(q.exec(texto)) << q.lastError().text().toStdString();
    }
    // The IDs of the stored rows updated since the fixture began, in order.
    QList<int> escritas() {
        QList<int> r;
        QSqlQuery q(entorno.datos().base());
        q.exec("SELECT ID FROM ESCRITAS ORDER BY rowid");
        while (q.next()) r.append(q.value(0).toInt());
        return r;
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
    EXPECT_EQ(entorno.dialogos.mensajes()[0].estilo, estilo::kSoloAceptar | estilo::kCritico);
    // Nothing of the save stays: the rows go back with the header.
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 1"), 0);
}

// Link rows the database refuses are not told and stop nothing: the rows and the header are saved.
TEST_F(Grabar, VinculosRechazadosNoDetienenLaGrabacion) {
    entorno.ejecutar("INSERT INTO MV_CONCILIACION_Cpte_AUX (IdCpte, IdCpteAux) VALUES (2, 41)");
    sql("CREATE TRIGGER SIN_ALTA BEFORE INSERT ON MV_CONCILIACION_Cpte_AUX BEGIN SELECT RAISE(ABORT, "
        "'vinculo rechazado'); END");
    sql("CREATE TRIGGER SIN_BAJA BEFORE DELETE ON MV_CONCILIACION_Cpte_AUX BEGIN SELECT RAISE(ABORT, "
        "'vinculo rechazado'); END");
    const CambiosVinculos vinculos{.borrarIzquierda = {2}, .borrarDerecha = {41}, .agregar = {{1, 40}}};
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError, vinculos);
    EXPECT_FALSE(huboError);
    EXPECT_TRUE(entorno.dialogos.registros().isEmpty());
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_Cpte_AUX"), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_Cpte_AUX", "IdCpte = 2 AND IdCpteAux = 41"), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 1"), 2);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_AUX", "CONCILIADO = 0"), 1);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
}

// A failing row statement asks "ACTUALIZAR DATOS": Ignore goes on, any other answer ends the save.
TEST_F(Grabar, FilaQueFallaPreguntaYSigueOTermina) {
    entorno.ejecutar("ALTER TABLE MV_CONCILIACION_AUX RENAME TO OTRA");
    entorno.dialogos.responder(respuesta::kIgnorar);
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_FALSE(huboError);
    // The right side's rows are one statement: one question for all of them.
    ASSERT_EQ(entorno.dialogos.mensajes().size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes()[0].titulo,
              kTituloPrograma + " - " + mensajes::kRutinaActualizarDatos);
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

// Rows that know their stored state are written only when they differ from it; a save leaves the
// rows it wrote knowing what they stored, so the next save writes none.
TEST_F(Grabar, SoloEscribeLasFilasQueDifierenDeLoGuardado) {
    for (const char* tabla : {"MV_CONCILIACION", "MV_CONCILIACION_AUX"})
        sql(QStringLiteral("CREATE TRIGGER ESCRITA_%1 AFTER UPDATE ON %1 BEGIN INSERT INTO ESCRITAS VALUES "
                           "(NEW.ID); END")
                .arg(QLatin1String(tabla)));
    auto saber = [](ListaConciliacion& l, qint64 fila, bool marcada, const char* vinculo) {
        ayuda::cambiar(l, fila, [&](FilaLista& f) {
            f.fijarGuardada(FilaLista::MarcaGuardada{marcada, vinculo});
        });
    };
    saber(izquierda, 0, false, "");  // differs
    saber(izquierda, 1, false, "");
    saber(izquierda, 2, true, "");
    saber(derecha, 0, true, "|1|");
    saber(derecha, 1, false, "");  // unchecked: its link is not stored, so it does not differ

    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_FALSE(huboError);
    EXPECT_EQ(escritas(), QList<int>{1});
    EXPECT_EQ(entorno.valor("SELECT CONCILIADOCON FROM MV_CONCILIACION WHERE ID = 1").toString(), "|40|");
    EXPECT_EQ(izquierda.fila(0).guardada(), (FilaLista::MarcaGuardada{true, "|40|"}));

    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_EQ(escritas(), QList<int>{1});
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 1);
}

// A commit that does not hold is told, nothing stays stored, and no row takes as stored what it
// tried to write: the next save writes them all again.
TEST_F(Grabar, CommitFallidoAvisaYNadaQuedaComoGuardado) {
    // A row pointing nowhere, checked only when the transaction commits.
    entorno.ejecutar("PRAGMA foreign_keys = ON");
    entorno.ejecutar("CREATE TABLE PADRE (ID INTEGER PRIMARY KEY)");
    entorno.ejecutar("CREATE TABLE HIJO (P INTEGER REFERENCES PADRE (ID) DEFERRABLE INITIALLY DEFERRED)");
    sql("CREATE TRIGGER HIJO_HUERFANO AFTER UPDATE ON MV_CONCILIACION BEGIN INSERT INTO HIJO VALUES (5); "
        "END");
    ayuda::cambiar(izquierda, 1, [](FilaLista& f) {
        f.fijarGuardada(FilaLista::MarcaGuardada{true, "|7|"});
    });

    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_TRUE(huboError);
    ASSERT_EQ(entorno.dialogos.mensajes().size(), 1);
    EXPECT_TRUE(entorno.dialogos.mensajes()[0].texto.startsWith(
        mensajes::noSePudoGrabar(cabecera.numero.trimmed(), std::nullopt)));
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 1"), 0);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 0);
    EXPECT_FALSE(izquierda.fila(0).guardada().has_value());
    EXPECT_EQ(izquierda.fila(1).guardada(), (FilaLista::MarcaGuardada{true, "|7|"}));
    EXPECT_FALSE(derecha.fila(0).guardada().has_value());

    entorno.ejecutar("DROP TRIGGER HIJO_HUERFANO");
    huboError = false;
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_FALSE(huboError);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 1"), 2);
}

// A database that takes no write is told in the program's words, naming the reconciliation, with
// the program's title and an icon; the engine's text follows on its own line.
TEST_F(Grabar, UnaBaseQueNoAceptaEscriturasSeDiceConElNumero) {
    sql("CREATE TRIGGER CAB_LLENA BEFORE INSERT ON MV_CONCILIACION_CAB BEGIN "
        "SELECT RAISE(ABORT, 'database or disk is full'); END");
    entorno.dialogos.responder(respuesta::kCancelar);
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    EXPECT_TRUE(huboError);
    const auto mensajes = entorno.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 1);
    const auto& m = mensajes[0];
    EXPECT_EQ(m.texto, mensajes::noSePudoGrabar(cabecera.numero.trimmed(),
                                                QStringLiteral("el disco de la base de datos está lleno")) +
                           QStringLiteral("\ndatabase or disk is full"));
    EXPECT_EQ(m.titulo, kTituloPrograma);
    EXPECT_EQ(m.estilo, estilo::kReintentarCancelar | estilo::kCritico);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 0);
}

// Another workstation holds the write lock past the wait: the save names no other owner (none holds
// the number) but says the database is busy, offers to try again, and a retry runs the whole save
// again (still busy here). Nothing is stored.
TEST_F(Grabar, UnaBaseOcupadaNoNombraOtroDuenoYOfreceReintentar) {
    ClsAccesoDatos otra;
    otra.NombreServidor = QStringLiteral("sqlite");
    otra.NombreBase = entorno.archivoBase();
    otra.CrearSiFalta = false;
    ASSERT_TRUE(otra.Conectar());
    ASSERT_TRUE(otra.EjecutarSQL(QStringLiteral("BEGIN IMMEDIATE")));
    entorno.datos().FijarTiempoEspera(0);
    entorno.dialogos.responder(respuesta::kReintentar);
    entorno.dialogos.responder(respuesta::kCancelar);
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    otra.EjecutarSQL(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(huboError);
    const auto mensajes = entorno.dialogos.mensajes();
    ASSERT_EQ(mensajes.size(), 2);
    for (const auto& m : mensajes) {
        EXPECT_TRUE(m.texto.startsWith(mensajes::noSePudoGrabar(
            cabecera.numero.trimmed(), QStringLiteral("la base de datos está ocupada por otro puesto"))))
            << m.texto.toStdString();
        EXPECT_FALSE(m.texto.contains(QStringLiteral("El usuario:")));
        EXPECT_EQ(m.estilo, estilo::kReintentarCancelar | estilo::kCritico);
    }
    EXPECT_EQ(entorno.contar("MV_CONCILIACION", "CONCILIADO = 1"), 0);
    EXPECT_EQ(entorno.contar("MV_CONCILIACION_CAB"), 0);
    EXPECT_EQ(entorno.contar("V_MV_CTROL_CPTE"), 0);
}

// The box says the date alone (no error number: the person typed it), and skipping it stores the
// header without it.
TEST_F(Grabar, FechaIlegibleSeNombraSolaYSePuedeSaltar) {
    cabecera.fechaHasta = "31/02/2024";
    entorno.dialogos.responder(respuesta::kIgnorar);
    ActualizarDatos(entorno.sesion(), izquierda, derecha, cabecera, huboError);
    ASSERT_EQ(entorno.dialogos.mensajes().size(), 1);
    EXPECT_EQ(entorno.dialogos.mensajes()[0].texto.toStdString(),
              mensajes::fechaGrabarNoValida("31/02/2024").toStdString());
    EXPECT_FALSE(huboError);
    EXPECT_TRUE(cab("fechahasta").isNull());
    EXPECT_EQ(cab("fechadesde").toString(), "2024-02-01");
}

}  // namespace
}  // namespace trelvada::conciliacion
