#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/Moneda.h"

struct sqlite3_stmt;

namespace trelvada {

// Held while a result set of a connection still has rows to give. The connection counts these
// marks; in its strict mode it refuses any other statement while one is held, as the suite's
// server does on a connection without multiple active result sets.
class ResultadoPendiente {
  public:
    ResultadoPendiente() = default;
    explicit ResultadoPendiente(std::shared_ptr<int> contador);
    ResultadoPendiente(ResultadoPendiente&& o) noexcept;
    ResultadoPendiente& operator=(ResultadoPendiente&& o) noexcept;
    ResultadoPendiente(const ResultadoPendiente&) = delete;
    ResultadoPendiente& operator=(const ResultadoPendiente&) = delete;
    ~ResultadoPendiente();
    void soltar();

  private:
    std::shared_ptr<int> contador_;
};

// A forward-only, read-only result set. It is positioned on the first row when opened;
// `Eof()` tells that there is no current row. Fields are read by name, without regard to case.
class Recordset {
  public:
    Recordset() = default;
    // `abiertos` is the owning connection's count of pending result sets (nothing: not counted).
    explicit Recordset(std::unique_ptr<QSqlQuery> consulta, std::shared_ptr<int> abiertos = {});
    // A set read whole at once: the query's rows are copied and the query finished, so the
    // connection is free while the rows are used.
    static Recordset leidoEntero(std::unique_ptr<QSqlQuery> consulta);
    Recordset(Recordset&& o) noexcept;
    Recordset& operator=(Recordset&& o) noexcept;
    ~Recordset() = default;

    bool abierto() const { return consulta_ != nullptr || leidas_ != nullptr; }
    bool Eof() const { return !enFila_; }
    // True when the set had no row at all.
    bool Bof() const { return vacio_; }
    void MoveNext();
    void Cerrar();

    bool tieneCampo(const QString& nombre) const;
    // The raw value (an invalid QVariant for a missing field, a null one for Null).
    QVariant Campo(const QString& nombre) const;
    QVariant Campo(int indice) const;
    int cantidadCampos() const;
    QString nombreCampo(int indice) const;

    // Typed reads: Null gives the empty text, 0, an invalid date.
    QString Texto(const QString& nombre) const;
    QString Texto(int indice) const;
    Moneda Importe(const QString& nombre) const;
    qint64 Entero(const QString& nombre) const;
    QDate Fecha(const QString& nombre) const;
    QDateTime FechaHora(const QString& nombre) const;
    bool EsNulo(const QString& nombre) const;

  private:
    struct Leidas {
        QSqlRecord registro;
        std::vector<std::vector<QVariant>> filas;
    };
    int indice(const QString& nombre) const;
    const QSqlRecord* registro() const;
    QVariant valor(int i) const;
    QVariant valorDelMotor(int i) const;
    QString textoDelMotor(int i) const;  // the current row's column as text, read by the engine

    std::unique_ptr<QSqlQuery> consulta_;
    // On the embedded engine, the query's own statement: the rows after the first one the driver
    // stepped to are stepped here and their values read straight from it, without the driver's
    // copy of every row.
    sqlite3_stmt* sentencia_ = nullptr;
    std::shared_ptr<const Leidas> leidas_;  // a set read whole
    size_t posicion_ = 0;
    ResultadoPendiente pendiente_;
    mutable QHash<QString, int> indices_;
    bool enFila_ = false;
    bool vacio_ = true;
};

// Reads a date stored as ISO text ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS") or as a native date.
QDate fechaDeVariant(const QVariant& v);
QDateTime fechaHoraDeVariant(const QVariant& v);
// The value's text with Null as the empty text; whole numbers stored as REAL print without ".0".
QString textoDeVariant(const QVariant& v);

}  // namespace trelvada
