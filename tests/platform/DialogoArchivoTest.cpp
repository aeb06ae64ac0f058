// The program's file dialog over the folder of its open embedded database, and another process
// that opens and closes the same database: the journal must outlive the other process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/ClsAccesoDatos.h"
#include "platform/forms/DialogoArchivoQt.h"

namespace trelvada {
namespace {

// Lets the dialog's model fill in the type column of every file it lists (its own thread asks
// the icon provider).
bool tiposListados(QFileDialog& d, const QString& carpeta, const QStringList& nombres) {
    auto* modelo = d.findChild<QFileSystemModel*>();
    if (!modelo) return false;
    const QDeadlineTimer limite(10000);
    while (!limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        bool todos = true;
        for (const QString& n : nombres) {
            const QModelIndex i = modelo->index(QDir(carpeta).filePath(n), 2);
            todos = todos && i.isValid() && !modelo->data(i).toString().isEmpty();
        }
        if (todos) return true;
    }
    return false;
}

TEST(DialogoArchivo, ListarLaCarpetaDeLaBaseNoLeSacaElDiarioAOtroProceso) {
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) GTEST_SKIP() << "sin el programa sqlite3 (scripts/setup lo instala)";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("demo.db"));
    ClsAccesoDatos datos;
    datos.NombreServidor = QStringLiteral("sqlite");
    datos.NombreBase = base;
    ASSERT_TRUE(datos.Conectar());
    ASSERT_TRUE(datos.EjecutarSQL(QStringLiteral("CREATE TABLE t (x INTEGER)")));
    ASSERT_TRUE(datos.EjecutarSQL(QStringLiteral("INSERT INTO t VALUES (1)")));
    const QStringList archivos{QStringLiteral("demo.db"), QStringLiteral("demo.db-wal"),
                               QStringLiteral("demo.db-shm")};
    for (const QString& a : archivos) ASSERT_TRUE(QFileInfo::exists(dir.filePath(a))) << a.toStdString();

    {
        const auto d = crearDialogoArchivo(nullptr, QStringLiteral("Selección del Archivo "), dir.path(),
                                           QString(), QFileDialog::AcceptOpen);
        d->setViewMode(QFileDialog::Detail);
        d->show();
        ASSERT_TRUE(tiposListados(*d, dir.path(), archivos));
        d->reject();
    }

    // Another process opens the database read-write and closes it: it may delete the journal only
    // when no other connection holds the database.
    QProcess otro;
    otro.start(sqlite3, {base, QStringLiteral("SELECT count(*) FROM t;")});
    ASSERT_TRUE(otro.waitForFinished(30000));
    EXPECT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
    EXPECT_EQ(otro.readAllStandardOutput().trimmed(), QByteArray("1"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("demo.db-wal"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("demo.db-shm"))));

    // The program's connection goes on writing, and a third process reads what it wrote.
    ASSERT_TRUE(datos.EjecutarSQL(QStringLiteral("INSERT INTO t VALUES (2)")));
    QProcess tercero;
    tercero.start(sqlite3, {base, QStringLiteral("SELECT count(*) FROM t;")});
    ASSERT_TRUE(tercero.waitForFinished(30000));
    EXPECT_EQ(tercero.readAllStandardOutput().trimmed(), QByteArray("2"));
}

}  // namespace
}  // namespace trelvada
