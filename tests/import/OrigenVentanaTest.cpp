// The source window's statement on "Aceptar": one it generated, or one a failed attempt stored,
// follows the table and fields chosen now; one written by hand is kept as written.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/Configuracion.h"
#include "import/forms/FrmArchivo.h"
#include "import/fuentes/Mensajes.h"
#include "import/fuentes/ModeloArchivo.h"
#include "support/Entorno.h"

namespace trelvada::importacion {
namespace {

const QString kCuenta = QStringLiteral("1110");

struct Caso {
    const char* nombre;
    const char* guardada;               // the stored statement ("_sql") when the window opens
    const char* fechaGuardada;          // the stored FECHA column (nullptr: none)
    std::array<const char*, 2> campos;  // FECHA and IMPORTE as the person picks them
    const char* esperada;               // stored after "Aceptar"; nullptr: refused
};

class SentenciaAlAceptar : public ::testing::TestWithParam<Caso> {};

TEST_P(SentenciaAlAceptar, SigueALosCamposSalvoEscritaAMano) {
    const Caso& c = GetParam();
    trelvada::prueba::EntornoPrueba entorno;
    auto& s = entorno.sesion();
    const QString ruta = entorno.ruta(QStringLiteral("banco.csv"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Fecha;Monto;Detalle\r\n01/03/2024;10,50;uno\r\n");
    f.close();
    // The account as an earlier use of the window stored it: the file, its table, no field.
    core::GrabaDfg(s, claveOrigen(kCuenta, sufijo::kArchivo), ruta);
    core::GrabaDfg(s, claveOrigen(kCuenta, sufijo::kConexion), cadena::kTexto);
    core::GrabaDfg(s, claveOrigen(kCuenta, sufijo::kTabla), QStringLiteral("banco"));
    core::GrabaDfg(s, claveOrigen(kCuenta, sufijo::kSql), QString(), QString::fromLatin1(c.guardada));
    if (c.fechaGuardada)
        core::GrabaDfg(s, claveOrigen(kCuenta, sufijo::kCampos[0]), QString::fromLatin1(c.fechaGuardada));

    ConexionOrigen conexion;
    FrmArchivo ventana(s, conexion, [] { return kCuenta; });
    EXPECT_EQ(static_cast<QPlainTextEdit*>(ventana.txtfields[3])->toPlainText(),
              QString::fromLatin1(c.guardada).trimmed());
    ventana.CmbCampos[0]->setEditText(QString::fromLatin1(c.campos[0]));
    ventana.CmbCampos[4]->setEditText(QString::fromLatin1(c.campos[1]));
    ventana.CmdAceptar->click();

    EXPECT_EQ(ventana.Aceptar(), c.esperada != nullptr);
    const QString guardada = SentenciaDeCuenta(s, kCuenta).replace(QChar(13), QChar(10));
    if (c.esperada) {
        EXPECT_EQ(entorno.dialogos.textos(), QStringList());
        EXPECT_EQ(guardada, QString::fromLatin1(c.esperada));
    } else {
        EXPECT_EQ(entorno.dialogos.textos(), QStringList{mensajes::kFaltaColumnaFecha});
        EXPECT_EQ(guardada, QString::fromLatin1(c.guardada).trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SentenciaAlAceptar,
    ::testing::Values(
        // A failed attempt stored the generated statement without columns.
        Caso{"IntentoFallido",
             " Select  from [banco]",
             nullptr,
             {"Fecha", "Monto"},
             "Select [Fecha],\n[Monto] as importe from [banco]"},
        // Generated for the fields of then; the date's column changed since.
        Caso{"GeneradaAntes",
             " Select [Detalle] as Fecha from [banco]",
             "Detalle",
             {"Fecha", "Monto"},
             "Select [Fecha],\n[Monto] as importe from [banco]"},
        Caso{"AMano",
             "SELECT Fecha, Monto AS importe FROM [banco] WHERE Monto > 0",
             nullptr,
             {"Fecha", "Detalle"},
             "SELECT Fecha, Monto AS importe FROM [banco] WHERE Monto > 0"},
        // Nothing would be read without the date: refused, nothing stored.
        Caso{"SinFecha", " Select  from [banco]", nullptr, {"Seleccionar", "Monto"}, nullptr}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace trelvada::importacion
