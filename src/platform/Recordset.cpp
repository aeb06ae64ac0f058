/*
 * Walks the rows of an executed query and hands out their fields as text, money, integers or
 * dates. Rows come from one of three sources: a copy in memory (`leidas_`), the SQLite statement
 * read directly (`sentencia_`), or the Qt query itself; valor and MoveNext choose among them in
 * that order. Reads by name go through indice to a column number and then to valor, and the free
 * functions at the end convert the variant. While rows remain on an open query, a
 * ResultadoPendiente keeps one count in a counter shared with the creator.
 */
#include "platform/Recordset.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlResult>
#include <cmath>
#include <optional>
#include <utility>

// The SQLite header leaves sqlite3_stmt incomplete, and Qt's meta-type system needs this
// declaration for a pointer to such a type.
Q_DECLARE_OPAQUE_POINTER(sqlite3_stmt*)
Q_DECLARE_METATYPE(sqlite3_stmt*)

namespace trelvada {

namespace {

// The embedded engine's statement behind an executed query, when the driver is that engine's.
sqlite3_stmt* sentenciaDelMotor(const QSqlQuery& q) {
    const QSqlResult* r = q.result();
    if (!r) return nullptr;
    const QVariant h = r->handle();
    // The handle's type tells whether the driver is SQLite's. With any other driver the result is
    // null and the rows are read through QSqlQuery.
    if (h.metaType() != QMetaType::fromType<sqlite3_stmt*>()) return nullptr;
    return h.value<sqlite3_stmt*>();
}

}  // namespace

// A null counter is accepted and nothing is counted.
ResultadoPendiente::ResultadoPendiente(std::shared_ptr<int> contador) : contador_(std::move(contador)) {
    if (contador_) ++*contador_;
}

// Moving takes the pointer and leaves the source empty, so the count passes over without being
// raised or lowered.
ResultadoPendiente::ResultadoPendiente(ResultadoPendiente&& o) noexcept : contador_(std::move(o.contador_)) {}

ResultadoPendiente& ResultadoPendiente::operator=(ResultadoPendiente&& o) noexcept {
    if (this != &o) {
        // The count already held is given back first, otherwise it would never be subtracted.
        soltar();
        contador_ = std::move(o.contador_);
    }
    return *this;
}

ResultadoPendiente::~ResultadoPendiente() {
    soltar();
}

void ResultadoPendiente::soltar() {
    if (contador_) --*contador_;
    // Dropping the pointer makes a second call do nothing, so an early release followed by the
    // destructor subtracts only once.
    contador_.reset();
}

Recordset::Recordset(std::unique_ptr<QSqlQuery> consulta, std::shared_ptr<int> abiertos)
    : consulta_(std::move(consulta)) {
    // The recordset stands on its first row from the start; a null, inactive or empty query leaves
    // it empty.
    enFila_ = consulta_ && consulta_->isActive() && consulta_->next();
    vacio_ = !enFila_;
    if (!enFila_) return;
    // Counted only once there is a row, so an empty result never marks the connection as having
    // one open.
    pendiente_ = ResultadoPendiente(std::move(abiertos));
    // The driver stepped the statement once and copied that row: the statement still stands on
    // it, and from here on it is read and stepped directly.
    if (consulta_->isForwardOnly()) sentencia_ = sentenciaDelMotor(*consulta_);
}

// The source is left empty and off any row. Its `sentencia_` must be cleared because the statement
// belongs to the query that has moved here.
Recordset::Recordset(Recordset&& o) noexcept
    : consulta_(std::move(o.consulta_)),
      sentencia_(std::exchange(o.sentencia_, nullptr)),
      leidas_(std::move(o.leidas_)),
      posicion_(o.posicion_),
      pendiente_(std::move(o.pendiente_)),
      indices_(std::move(o.indices_)),
      enFila_(std::exchange(o.enFila_, false)),
      vacio_(std::exchange(o.vacio_, true)) {}

Recordset& Recordset::operator=(Recordset&& o) noexcept {
    if (this != &o) {
        // Replacing the query may destroy the statement that the old `sentencia_` points to, so
        // that pointer is replaced straight after and not used in between.
        consulta_ = std::move(o.consulta_);
        sentencia_ = std::exchange(o.sentencia_, nullptr);
        leidas_ = std::move(o.leidas_);
        posicion_ = o.posicion_;
        pendiente_ = std::move(o.pendiente_);
        indices_ = std::move(o.indices_);
        enFila_ = std::exchange(o.enFila_, false);
        vacio_ = std::exchange(o.vacio_, true);
    }
    return *this;
}

// Copies every row and finishes the query before returning, so no statement stays open and no
// count is taken. A null or inactive query gives an empty recordset.
Recordset Recordset::leidoEntero(std::unique_ptr<QSqlQuery> consulta) {
    auto leidas = std::make_shared<Leidas>();
    if (consulta && consulta->isActive()) {
        leidas->registro = consulta->record();
        const int n = leidas->registro.count();
        while (consulta->next()) {
            std::vector<QVariant> fila(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) fila[static_cast<size_t>(i)] = consulta->value(i);
            leidas->filas.push_back(std::move(fila));
        }
        consulta->finish();
    }
    Recordset r;
    r.enFila_ = !leidas->filas.empty();
    r.vacio_ = !r.enFila_;
    r.leidas_ = std::move(leidas);
    return r;
}

const QSqlRecord* Recordset::registro() const {
    if (leidas_) return &leidas_->registro;
    return nullptr;
}

QVariant Recordset::valor(int i) const {
    // A negative index is what indice returns for an unknown name, so a missing field reads as an
    // invalid variant and not as an error.
    if (!enFila_ || i < 0) return QVariant();
    if (leidas_) {
        const auto& fila = leidas_->filas[posicion_];
        return static_cast<size_t>(i) < fila.size() ? fila[static_cast<size_t>(i)] : QVariant();
    }
    // Once the statement is stepped directly, `consulta_` still holds the first row it copied, so
    // values must come from the statement.
    if (sentencia_) return valorDelMotor(i);
    return consulta_ ? consulta_->value(i) : QVariant();
}

// The value as the driver gives it: whole numbers as 64-bit integers, reals as doubles, texts,
// blobs as bytes and Null as a null text.
QVariant Recordset::valorDelMotor(int i) const {
    // SQLite leaves reading a column out of range undefined, so the index is checked first.
    if (i >= sqlite3_column_count(sentencia_)) return QVariant();
    switch (sqlite3_column_type(sentencia_, i)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_column_int64(sentencia_, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(sentencia_, i);
        case SQLITE_NULL:
            // This variant is valid but null, unlike the invalid one for a missing column; EsNulo
            // accepts both.
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB: {
            const auto* datos = static_cast<const char*>(sqlite3_column_blob(sentencia_, i));
            return QByteArray(datos, sqlite3_column_bytes(sentencia_, i));
        }
        default:
            return textoDelMotor(i);
    }
}

QString Recordset::textoDelMotor(int i) const {
    // Passing the byte count keeps a text with an embedded NUL whole. The bytes are copied into
    // the QString because SQLite's pointer lasts only until the next step.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, i)),
                             sqlite3_column_bytes(sentencia_, i));
}

void Recordset::MoveNext() {
    // Stops a call after the last row from stepping again, which would make SQLite run the
    // statement from the start.
    if (!enFila_) return;
    if (leidas_) {
        enFila_ = ++posicion_ < leidas_->filas.size();
        return;
    }
    enFila_ = sentencia_ ? sqlite3_step(sentencia_) == SQLITE_ROW : consulta_->next();
    // The count is released as soon as the rows run out, without waiting for Cerrar or the
    // destructor.
    if (!enFila_) pendiente_.soltar();
}

void Recordset::Cerrar() {
    if (consulta_) consulta_->finish();
    consulta_.reset();
    // The pointer died with the query on the line above. Cerrar can be called again, since each
    // step accepts what is already released.
    sentencia_ = nullptr;
    leidas_.reset();
    enFila_ = false;
    pendiente_.soltar();
    indices_.clear();
}

int Recordset::indice(const QString& nombre) const {
    if (!abierto()) return -1;
    // Positions are remembered under the name exactly as asked, so a loop over many rows builds
    // the record once per name.
    auto it = indices_.constFind(nombre);
    if (it != indices_.constEnd()) return *it;
    const QSqlRecord r = registro() ? *registro() : consulta_->record();
    int i = r.indexOf(nombre);
    if (i < 0) {
        // Bracketed or differently cased names ("[DEBE-HABER]", "Importe").
        QString limpio = nombre;
        if (limpio.startsWith(QLatin1Char('[')) && limpio.endsWith(QLatin1Char(']')))
            limpio = limpio.mid(1, limpio.size() - 2);
        for (int k = 0; k < r.count(); ++k)
            if (r.fieldName(k).compare(limpio, Qt::CaseInsensitive) == 0) {
                i = k;
                break;
            }
    }
    // A name not found is stored too, as -1, so asking for it again does not repeat the search.
    indices_.insert(nombre, i);
    return i;
}

bool Recordset::tieneCampo(const QString& nombre) const {
    return indice(nombre) >= 0;
}

QVariant Recordset::Campo(const QString& nombre) const {
    return valor(indice(nombre));
}

QVariant Recordset::Campo(int i) const {
    return valor(i);
}

int Recordset::cantidadCampos() const {
    if (registro()) return registro()->count();
    return consulta_ ? consulta_->record().count() : 0;
}

QString Recordset::nombreCampo(int i) const {
    if (registro()) return registro()->fieldName(i);
    return consulta_ ? consulta_->record().fieldName(i) : QString();
}

QString Recordset::Texto(const QString& nombre) const {
    return textoDeVariant(Campo(nombre));
}

QString Recordset::Texto(int i) const {
    // A text or a Null of the engine's own statement is read as it stands, not through a value.
    if (enFila_ && !leidas_ && sentencia_ && i >= 0 && i < sqlite3_column_count(sentencia_)) {
        switch (sqlite3_column_type(sentencia_, i)) {
            case SQLITE_TEXT:
                return textoDelMotor(i);
            case SQLITE_NULL:
                return QString();
            default:
                break;
        }
    }
    // Numbers and blobs take the common conversion, so a real 5.0 reads as "5" here just as it
    // does by name.
    return textoDeVariant(valor(i));
}

Moneda Recordset::Importe(const QString& nombre) const {
    // An integer column is taken as ten-thousandths: a stored 15000 is 1.5. Null and a missing
    // field read as 0.
    return Moneda::desdeVariant(Campo(nombre));
}

qint64 Recordset::Entero(const QString& nombre) const {
    const QVariant v = Campo(nombre);
    // Reals round half away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double) return static_cast<qint64>(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok) return n;
    // Reached by what does not convert directly: the text "12.7" becomes 13, while a Null, a
    // missing field or a non-numeric text becomes 0.
    return static_cast<qint64>(std::llround(v.toString().trimmed().toDouble()));
}

QDate Recordset::Fecha(const QString& nombre) const {
    return fechaDeVariant(Campo(nombre));
}

QDateTime Recordset::FechaHora(const QString& nombre) const {
    return fechaHoraDeVariant(Campo(nombre));
}

bool Recordset::EsNulo(const QString& nombre) const {
    const QVariant v = Campo(nombre);
    return !v.isValid() || v.isNull();
}

namespace {

// Reads exactly `cuantos` ASCII digits, or gives -1 when a sign, space or letter is among them.
// The caller must have checked the length, as the index is not tested here.
int digitos(const QString& t, qsizetype desde, qsizetype cuantos) {
    int n = 0;
    for (qsizetype i = desde; i < desde + cuantos; ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

// The embedded database's own forms, "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS", read without the
// general parser: loads read one per ledger line.
std::optional<QDateTime> fechaIso(const QString& t) {
    // The lengths are checked first because the fixed positions below are read without further
    // tests.
    if (t.size() != 10 && t.size() != 19) return std::nullopt;
    if (t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return std::nullopt;
    const QDate f(digitos(t, 0, 4), digitos(t, 5, 2), digitos(t, 8, 2));
    if (!f.isValid()) return std::nullopt;
    // The day's first moment is used because a clock change can skip midnight in some time zones.
    if (t.size() == 10) return f.startOfDay();
    if (t[10] != QLatin1Char(' ') || t[13] != QLatin1Char(':') || t[16] != QLatin1Char(':'))
        return std::nullopt;
    const QTime h(digitos(t, 11, 2), digitos(t, 14, 2), digitos(t, 17, 2));
    if (!h.isValid()) return std::nullopt;
    return QDateTime(f, h);
}

}  // namespace

QDateTime fechaHoraDeVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    const QString t = v.toString().trimmed();
    if (auto rapida = fechaIso(t)) return *rapida;
    // Cutting at 19 characters drops fractions of a second: "2024-03-05 14:30:00.123" is read up
    // to the whole second. The ISO attempt after it takes the form with a "T".
    QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) d = QDateTime::fromString(t.left(19), Qt::ISODate);
    if (!d.isValid()) {
        // As a last resort the first ten characters alone are tried as a date, ignoring whatever
        // follows. If that fails too, the result is an invalid date-time.
        const QDate f = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (f.isValid()) d = f.startOfDay();
    }
    return d;
}

QDate fechaDeVariant(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    // A stored "YYYY-MM-DD" is read straight into a date: going through a local date-time costs a
    // time-zone lookup per value, and list rows read two dates each.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.size() == 10 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-')) {
            const int anio = digitos(t, 0, 4), mes = digitos(t, 5, 2), dia = digitos(t, 8, 2);
            // digitos marks a bad part with -1 and QDate accepts negative years, so each part must
            // be above zero before a date is built.
            const QDate f = anio > 0 && mes > 0 && dia > 0 ? QDate(anio, mes, dia) : QDate();
            if (f.isValid()) return f;
        }
    }
    return fechaHoraDeVariant(v).date();
}

QString textoDeVariant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Testing for a finite value below 1e15 comes before the cast, which is undefined for a
        // double that does not fit the integer.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        // Four decimals with the trailing zeros removed, and the point too when nothing follows
        // it: 12.5 goes from "12.5000" to "12.5", and 0.00004 from "0.0000" to "0".
        return QString::number(d, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    }
    return v.toString();
}

}  // namespace trelvada
