// The thirteen settings of an account's outside source: written on acceptance, read at load.
#include <gtest/gtest.h>

#include "ArchivosPrueba.h"
#include "import/fuentes/ModeloArchivo.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

// GoogleTest builds a new fixture for each test, while the models made inside one test share
// entorno and conexion. That sharing lets a second model read back what the first one saved.
class ConfigOrigen : public ::testing::Test {
  protected:
    // The function captures a copy of cuenta, because callers pass temporaries that are gone by
    // the time the model is loaded or saved.
    ModeloArchivo modelo(const QString& cuenta) {
        return ModeloArchivo(entorno.sesion(), conexion, [cuenta] { return cuenta; });
    }
    // Fills five single settings and eight column boxes, thirteen in all, with values derived from
    // marca, so that a swapped field or account shows up. With "uno" the first box holds "uno0"
    // and the fourth "uno3".
    void completar(ModeloArchivo& m, const QString& marca) {
        m.Tabla = QStringLiteral("/datos/") + marca + QStringLiteral(".xls");
        m.ODBC = QStringLiteral("Lector=Excel97;") + marca;
        m.SqlPrevio = QStringLiteral("SELECT * FROM [") + marca + QStringLiteral("$]");
        // The leading blank is deliberate input: the saved statement is expected back without it.
        m.Sentencia = QStringLiteral(" Select [Fecha] from [") + marca + QStringLiteral("$]");
        m.cmbTabla.texto = marca + QStringLiteral("$");
        for (int i = 0; i < kCamposOrigen; ++i) m.CmbCampos[i].texto = marca + QString::number(i);
        m.CmbCampos[2].texto = QStringLiteral("Seleccionar");
    }
    // A column name cannot be bound as a parameter, so col is joined into the SQL and must be a
    // literal from the test; clave is bound.
    QVariant columna(const QString& col, const QString& clave) {
        return entorno.valor(
            QStringLiteral("SELECT ") + col + QStringLiteral(" FROM TA_CONFIGURACION WHERE Clave = ?"),
            {clave});
    }
    trelvada::prueba::EntornoPrueba entorno;
    ConexionOrigen conexion;
};

TEST_F(ConfigOrigen, LasTreceEntradasVuelvenComoSeGrabaron) {
    // Saved under " 1110 " and read back under "1110", so the blanks around an account must not
    // become part of its keys.
    auto m = modelo(QStringLiteral(" 1110 "));
    completar(m, QStringLiteral("uno"));
    m.CmdAceptar_Click();
    EXPECT_TRUE(m.aceptado());

    // A second model is used so that the values compared come from the table and not from the
    // first model's memory.
    auto leido = modelo(QStringLiteral("1110"));
    leido.Cargar();
    EXPECT_EQ(leido.Tabla, m.Tabla);
    EXPECT_EQ(leido.ODBC, m.ODBC);
    EXPECT_EQ(leido.SqlPrevio, m.SqlPrevio);
    EXPECT_EQ(leido.Sentencia, m.Sentencia.trimmed());
    EXPECT_EQ(leido.cmbTabla.texto, m.cmbTabla.texto);
    for (int i = 0; i < kCamposOrigen; ++i) EXPECT_EQ(leido.CmbCampos[i].texto, m.CmbCampos[i].texto) << i;
    // Loading restores the chosen table's text but does not fill the list of tables.
    EXPECT_TRUE(leido.cmbTabla.lista.isEmpty());

    // Keys upper-cased in group DATOS; the SELECT lives in the long text with a blank value.
    EXPECT_EQ(entorno.contar(QStringLiteral("TA_CONFIGURACION"), QStringLiteral("Grupo = 'DATOS'")), 13);
    // The lookup uses mixed case and returns the key in capitals, which shows both how it is
    // stored and that the search ignores case.
    EXPECT_EQ(columna(QStringLiteral("Clave"), QStringLiteral("Trelvada_1110_Vencimiento")).toString(),
              QStringLiteral("TRELVADA_1110_VENCIMIENTO"));
    EXPECT_EQ(columna(QStringLiteral("Valor"), QStringLiteral("TRELVADA_1110_SQL")).toString(), QString());
    EXPECT_EQ(columna(QStringLiteral("valoraux"), QStringLiteral("TRELVADA_1110_SQL")).toString(),
              QStringLiteral("Select [Fecha] from [uno$]"));
    EXPECT_EQ(SentenciaDeCuenta(entorno.sesion(), QStringLiteral("1110")),
              QStringLiteral("Select [Fecha] from [uno$]"));
}

TEST_F(ConfigOrigen, CuentaSinEntradasMuestraUnBlancoYSentenciaVacia) {
    auto m = modelo(QStringLiteral("1110"));
    m.Cargar();
    const QString blanco = QStringLiteral(" ");
    EXPECT_EQ(m.Tabla, blanco);
    EXPECT_EQ(m.ODBC, blanco);
    EXPECT_EQ(m.SqlPrevio, blanco);
    EXPECT_EQ(m.cmbTabla.texto, blanco);
    for (const auto& c : m.CmbCampos) EXPECT_EQ(c.texto, blanco);
    EXPECT_EQ(m.Sentencia, QString());
}

TEST_F(ConfigOrigen, SentenciaVaciaConservaLaAnteriorYOtraCuentaNoSeToca) {
    auto a = modelo(QStringLiteral("1110"));
    completar(a, QStringLiteral("uno"));
    // GrabarConfig saves directly, without going through the accept button.
    a.GrabarConfig();
    auto b = modelo(QStringLiteral("1120"));
    completar(b, QStringLiteral("dos"));
    b.GrabarConfig();

    // Only the statement is emptied and the table changed: the second save must overwrite the
    // table yet leave the stored statement alone.
    a.Sentencia.clear();
    a.Tabla = QStringLiteral("/otro.csv");
    a.GrabarConfig();

    auto leidaA = modelo(QStringLiteral("1110"));
    leidaA.Cargar();
    EXPECT_EQ(leidaA.Tabla, QStringLiteral("/otro.csv"));
    EXPECT_EQ(leidaA.Sentencia, QStringLiteral("Select [Fecha] from [uno$]"));
    auto leidaB = modelo(QStringLiteral("1120"));
    leidaB.Cargar();
    EXPECT_EQ(leidaB.Tabla, QStringLiteral("/datos/dos.xls"));
    EXPECT_EQ(leidaB.CmbCampos[0].texto, QStringLiteral("dos0"));
}

TEST_F(ConfigOrigen, ValorNoBlancoDelSqlGanaSobreElTextoLargo) {
    // The row is inserted by hand because the model saves the statement with a blank Valor;
    // precedence only shows when both columns are filled.
    entorno.ejecutar(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, valoraux, PoliticaNegocio) "
                       "VALUES ('DATOS', 'TRELVADA_1110_SQL', 'SELECT 1', 'SELECT 2', 0)"));
    auto m = modelo(QStringLiteral("1110"));
    m.Cargar();
    EXPECT_EQ(m.Sentencia, QStringLiteral("SELECT 1"));
    EXPECT_EQ(SentenciaDeCuenta(entorno.sesion(), QStringLiteral("1110")), QStringLiteral("SELECT 1"));
}

TEST_F(ConfigOrigen, CancelarNoGrabaNada) {
    auto m = modelo(QStringLiteral("1110"));
    completar(m, QStringLiteral("uno"));
    // Aceptar has three states: no value until a button is pressed, then true or false. aceptado()
    // answers false for both no value and false.
    EXPECT_FALSE(m.Aceptar.has_value());
    EXPECT_FALSE(m.aceptado());
    m.CmdCancelar_Click();
    EXPECT_EQ(m.Aceptar, std::optional<bool>(false));
    EXPECT_EQ(entorno.contar(QStringLiteral("TA_CONFIGURACION")), 0);
}

}  // namespace
}  // namespace trelvada::importacion
