/*
 * Builds and tears down the isolated surroundings of a test, and offers helpers for SQL, amounts
 * and ODBC. The constructor points the program's folders and exit hook at this object, then opens
 * a session on a new SQLite file; the destructor undoes this in reverse. Those settings belong to
 * the whole process, so only one environment should exist at a time. Failures in the helpers are
 * recorded as test failures, mostly without stopping the test.
 */
#include "support/Entorno.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/Carpetas.h"

namespace trelvada::prueba {

// The folders, exit hook and settings file come before the session, so whatever it reads while
// connecting already comes from the temporary folder.
EntornoPrueba::EntornoPrueba() {
    Carpetas::fijarDatos(dir_.path());
    Carpetas::fijarDelPrograma(dir_.filePath(QStringLiteral("programa")));
    Carpetas::fijarConfiguracion(dir_.filePath(QStringLiteral("config")));
    qputenv("TEMP", dir_.filePath(QStringLiteral("temp")).toLocal8Bit());
    QDir().mkpath(dir_.filePath(QStringLiteral("temp")));
    // The hook captures this object, so the destructor has to remove it before the object is gone.
    fijarSalidaPrograma([this](int codigo) { salidas.append(codigo); });
    // Fixtures are written right before they are read: a statement file is not waited for to
    // stand still, unless a test sets its own wait.
    {
        QFile ajustes(QDir(Carpetas::configuracion()).filePath(QStringLiteral("conexiones.ini")));
        if (ajustes.open(QIODevice::WriteOnly)) ajustes.write("[Importacion]\nSegundosSinCambios=0\n");
        ajustes.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    sesion_ = std::make_unique<core::Sesion>(dialogos, reloj, escritorio);
    auto& d = sesion_->datos;
    d.NombreServidor = QStringLiteral("sqlite");
    d.NombreBase = archivoBase();
    if (!d.Conectar()) {
        // A constructor cannot use the fatal ASSERT macros, so the failure is recorded and
        // construction continues.
        ADD_FAILURE() << "no se pudo crear la base de prueba: "
                      << (d.Errores().isEmpty() ? std::string()
                                                : d.Errores().first().descripcion.toStdString());
    }
    sesion_->Servidor = d.NombreServidor;
    sesion_->BaseDatos = d.NombreBase;
}

EntornoPrueba::~EntornoPrueba() {
    // The session goes first, while the folders it may use are still set. The temporary folder is
    // deleted later, when dir_ is destroyed after this body.
    sesion_.reset();
    fijarSalidaPrograma({});
    Carpetas::fijarDatos({});
    Carpetas::fijarDelPrograma({});
    Carpetas::fijarConfiguracion({});
}

QString EntornoPrueba::archivoBase() const {
    return dir_.filePath(QStringLiteral("prueba.db"));
}

void EntornoPrueba::ejecutar(const QString& sql, const QVariantList& valores) {
    auto& d = sesion_->datos;
    if (!d.EjecutarSQL(sql, valores)) {
        ADD_FAILURE() << "falló: " << sql.toStdString() << " -> "
                      << (d.Errores().isEmpty() ? std::string()
                                                : d.Errores().first().descripcion.toStdString());
    }
}

void EntornoPrueba::llenarBase() {
    QSqlQuery q(datos().base());
    // The table is created before the pages are counted, so its own page falls within the limit
    // set below.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Relleno (x BLOB)")));
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA page_count")) && q.next());
    const qint64 paginas = q.value(0).toLongLong();
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas)));
    // Each size is inserted until it fails, then a smaller one fills the gap that is left: 4000
    // bytes at first, single bytes at the end. The failing insert is the normal way out of the
    // loop.
    for (int tam : {4000, 400, 40, 4, 1})
        while (q.exec(QStringLiteral("INSERT INTO Relleno VALUES (zeroblob(%1))").arg(tam))) {
        }
}

QVariant EntornoPrueba::valor(const QString& sql, const QVariantList& valores) {
    Recordset rs = sesion_->datos.AbrirConsulta(sql, valores);
    if (rs.Eof()) return QVariant();
    return rs.Campo(0);
}

// Table and condition go into the SQL text as they are; valores fills the placeholders of the
// condition in order.
qint64 EntornoPrueba::contar(const QString& tabla, const QString& condicion, const QVariantList& valores) {
    QString s = QStringLiteral("SELECT COUNT(*) FROM ") + tabla;
    if (!condicion.isEmpty()) s += QStringLiteral(" WHERE ") + condicion;
    return valor(s, valores).toLongLong();
}

QVariant importe(const char* texto) {
    // The point is the decimal mark and no thousands separator is given. Unreadable text marks the
    // test as failed and continues with a default Moneda.
    const auto m = Moneda::parsear(QString::fromLatin1(texto), QLatin1Char('.'), QChar());
    if (!m) ADD_FAILURE() << "importe de prueba ilegible: " << texto;
    return m.value_or(Moneda()).aVariant();
}

QVariant importe(double valor) {
    return Moneda::desdeDouble(valor).aVariant();
}

QVariant importe(const QVariant& valor) {
    // The order of the checks matters. Null leaves first, or it would be converted to a number; a
    // value that is already an amount passes unchanged; text is parsed as a decimal instead of
    // going through double.
    if (valor.isNull() || !valor.isValid()) return valor;
    if (Moneda::esVariante(valor)) return valor;
    // The temporary byte array lives until the full expression ends, so the pointer stays valid
    // during the call.
    if (valor.typeId() == QMetaType::QString) return importe(valor.toString().toLatin1().constData());
    return importe(valor.toDouble());
}

Moneda leido(const QVariant& valor) {
    return Moneda::desdeVariant(valor);
}

// The Qt driver is checked first, then the SQLite3 section in the system's ODBC driver list, since
// both are needed.
std::string sinOdbcSqlite() {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) return "sin controlador QODBC";
    QFile ini(QStringLiteral("/etc/odbcinst.ini"));
    if (!ini.open(QIODevice::ReadOnly) || !ini.readAll().contains("[SQLite3]"))
        return "sin el controlador ODBC de SQLite3";
    return {};
}

bool conectarPorOdbc(EntornoPrueba& entorno) {
    ClsAccesoDatos& d = entorno.datos();
    // The first connection is closed before the same file is opened again, so tables and rows
    // written earlier are still there. The dialect is passed explicitly along with the ODBC
    // connection string.
    d.Desconectar();
    if (d.ConectarOdbc(QStringLiteral("DRIVER=SQLite3;Database=%1").arg(entorno.archivoBase()),
                       ClsAccesoDatos::Dialecto::Sqlite))
        return true;
    ADD_FAILURE() << (d.Errores().isEmpty() ? std::string() : d.Errores().first().descripcion.toStdString());
    return false;
}

}  // namespace trelvada::prueba
