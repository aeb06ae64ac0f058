#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "core/Sesion.h"
#include "platform/DialogosGuionados.h"
#include "platform/Entorno.h"
#include "platform/Moneda.h"

namespace trelvada::prueba {

// A fresh embedded database with the schema, in its own temporary folder, and a session around it
// with scripted dialogs, a fixed clock (2024-03-15 10:30:00) and a desktop that starts nothing.
// The program's data, settings and program folders all point into the temporary folder; its
// installation settings (conexiones.ini) read statement files without waiting for them to stand
// still ([Importacion] SegundosSinCambios=0).
class EntornoPrueba {
  public:
    EntornoPrueba();
    ~EntornoPrueba();

    QString carpeta() const { return dir_.path(); }
    QString archivoBase() const;
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }

    // Runs statements on the test database (each must succeed).
    void ejecutar(const QString& sql, const QVariantList& valores = {});
    // The first column of the first row of a query (an invalid QVariant when there is no row).
    QVariant valor(const QString& sql, const QVariantList& valores = {});
    // The database file may grow no further and the room left in its pages is taken: every write
    // that stores a row fails as on a full disk (the limit is this connection's).
    void llenarBase();
    qint64 contar(const QString& tabla, const QString& condicion = {}, const QVariantList& valores = {});

    DialogosGuionados dialogos;
    RelojFijo reloj{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0))};
    EscritorioRegistrado escritorio;
    core::Sesion& sesion() { return *sesion_; }
    ClsAccesoDatos& datos() { return sesion_->datos; }
    // Exit codes the program asked for through terminarPrograma.
    QList<int> salidas;

  private:
    QTemporaryDir dir_;
    std::unique_ptr<core::Sesion> sesion_;
};

// An amount of a fixture, bound the way the program binds amounts (exactly): written as a decimal
// with "." ("1234.5678", "-922337203685477.5807"), or as a short number of the test (100, -12.35).
QVariant importe(const char* texto);
QVariant importe(double valor);
// A fixture field that may hold Null: Null stays Null, a number becomes its amount.
QVariant importe(const QVariant& valor);
// An amount column's value as the program reads it back.
Moneda leido(const QVariant& valor);

// Why the test cannot run through ODBC on this machine (no QODBC driver, or no SQLite3 ODBC
// driver registered), or an empty text when it can.
std::string sinOdbcSqlite();

// Reconnects the environment's connection through ODBC to the same database file; false with the
// connection's first error written to the test's failure.
bool conectarPorOdbc(EntornoPrueba& entorno);

}  // namespace trelvada::prueba
