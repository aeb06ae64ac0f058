/*
 * Holds one connection, to SQL Server through ODBC or to a SQLite file, and runs over it
 * statements written in the server's dialect. ConvertirSQL turns the text, and adaptarValores the
 * bound values, into what the connected engine takes, both by the dialect set on connecting.
 * Failures collect in errores_; EjecutarSQL and EjecutarLote then return false, while reads throw.
 * Transaccion nests by a depth count kept on the connection, and open results are counted in
 * abiertos_ so that strict mode can refuse a statement sent over one.
 */
#include "platform/ClsAccesoDatos.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <cstdio>
#include <utility>

#include "platform/BasesAbiertas.h"
#include "platform/Carpetas.h"
#include "platform/Comunes.h"
#include "platform/Error.h"
#include "platform/Esquema.h"
#include "platform/FallaBase.h"
#include "platform/FuncionesSqlite.h"
#include "platform/Mensajes.h"
#include "platform/SqlTexto.h"

namespace trelvada {

namespace {

// Gives each object its own connection name: Qt keeps connections in one registry by name, and two
// objects with one name would collide.
QAtomicInt contadorConexiones;

// Error numbers follow SQL Server so that callers test one set of numbers on every engine.
qint64 numeroNativo(const QSqlError& e, ClsAccesoDatos::Dialecto dialecto) {
    bool ok = false;
    const qint64 n = e.nativeErrorCode().toLongLong(&ok);
    if (dialecto != ClsAccesoDatos::Dialecto::Sqlite) return ok ? n : 0;
    const QString texto = e.databaseText();
    // The engine's result codes (1 to 28, extended by 256ths) would read as the program's own
    // error numbers: a failure of the whole database takes the server's number instead.
    if (ok) {
        // The low byte is the primary result code: 517 (2 * 256 + 5) is a form of SQLITE_BUSY and
        // gives 5. Constraint codes such as 2067 give 19, match no case here and go on to the
        // switch on the full code.
        switch (n & 0xff) {
            case 5:  // SQLITE_BUSY
            case 6:  // SQLITE_LOCKED
                return nativo::kBloqueoVencido;
            case 13:  // SQLITE_FULL
                return nativo::kSinEspacio;
            case 8:  // SQLITE_READONLY
                return nativo::kSoloLectura;
            case 10:  // SQLITE_IOERR
                return nativo::kErrorEntradaSalida;
            case 14:  // SQLITE_CANTOPEN
                return nativo::kArchivoInaccesible;
            default:
                break;
        }
    }
    switch (n) {
        case 2067:  // SQLITE_CONSTRAINT_UNIQUE
        case 1555:  // SQLITE_CONSTRAINT_PRIMARYKEY
            return nativo::kClaveDuplicada;
        case 787:  // SQLITE_CONSTRAINT_FOREIGNKEY
        case 275:  // SQLITE_CONSTRAINT_CHECK
            return nativo::kClaveForanea;
        case 1299:  // SQLITE_CONSTRAINT_NOTNULL
            return nativo::kNoAdmiteNulo;
        default:
            break;
    }
    if (texto.contains(QLatin1String("UNIQUE constraint failed"))) return nativo::kClaveDuplicada;
    if (texto.contains(QLatin1String("integer overflow"))) return nativo::kDesbordeAritmetico;
    if (texto.contains(QLatin1String("no such table"))) return nativo::kObjetoInexistente;
    if (texto.contains(QLatin1String("no such column"))) return nativo::kColumnaInexistente;
    return ok ? n : 0;
}

// The braces keep a semicolon in a value, such as a password, from ending it in the connection
// string; a closing brace inside is doubled, so a}b becomes {a}}b}.
QString citarOdbc(const QString& v) {
    QString r = v;
    r.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + r + QLatin1Char('}');
}

}  // namespace

ClsAccesoDatos::ClsAccesoDatos()
    : nombreConexion_(QStringLiteral("trelvada-%1").arg(contadorConexiones.fetchAndAddRelaxed(1))) {}

ClsAccesoDatos::~ClsAccesoDatos() {
    Desconectar();
}

QString ClsAccesoDatos::Plataforma() const {
    return dialecto_ == Dialecto::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("ODBC");
}

// Also false when nothing is connected or the server's query fails, so false does not prove that a
// write will succeed.
bool ClsAccesoDatos::BaseSoloLectura() const {
    if (!EstaConectado()) return false;
    const QSqlDatabase db = base();
    if (dialecto_ == Dialecto::Sqlite) return sqliteSoloLectura(db);
    QSqlQuery q(db);
    return q.exec(QStringLiteral(
               "SELECT CAST(DATABASEPROPERTYEX(DB_NAME(), 'Updateability') AS varchar(20))")) &&
           q.next() &&
           q.value(0).toString().trimmed().compare(QLatin1String("READ_ONLY"), Qt::CaseInsensitive) == 0;
}

bool ClsAccesoDatos::esServidorEmbebido(const QString& servidor) {
    return servidor.trimmed().compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0;
}

QString ClsAccesoDatos::archivoEmbebido(const QString& nombreBase) {
    const QString n = nombreBase.trimmed();
    if (QFileInfo(n).isAbsolute()) return n;
    return QDir(Carpetas::datos()).filePath(n);
}

// Chooses the engine from NombreServidor: a leading # is refused with a message, sqlite opens a
// file, and the rest goes to SQL Server. The old connection is dropped first, so a failed call
// leaves the object disconnected. An existing file is tried read-write, then read-only, then
// immutable, and the first that serves wins.
bool ClsAccesoDatos::Conectar() {
    Desconectar();
    errores_.clear();
    if (NombreServidor.trimmed().startsWith(QLatin1Char('#'))) {
        errores_.append({0, mensajes::sinProveedorOracle(NombreServidor.trimmed().mid(1))});
        return false;
    }
    if (esServidorEmbebido(NombreServidor)) {
        const QString archivo = archivoEmbebido(NombreBase);
        // Asked before opening, since the engine creates a missing file and the answer would be
        // lost.
        const bool nueva = !QFileInfo::exists(archivo);
        if (nueva && !CrearSiFalta) {
            errores_.append({0, mensajes::noExisteLaBase(archivo)});
            return false;
        }
        if (nueva) QDir().mkpath(QFileInfo(archivo).absolutePath());
        dialecto_ = Dialecto::Sqlite;
        QString fallo;
        if (abrirEmbebida(archivo, Apertura::Escritura, fallo)) {
            if (nueva || aceptaEscrituras()) return true;
            // A file the engine reads but cannot write (a read-only file, folder or mount): open for
            // viewing, so that nothing pretends to write.
        }
        // Another workstation's lock is no reason to open for viewing: the wait ran out, and that is told.
        const bool ocupada = fallo.contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
        if (!nueva && !ocupada) {
            for (const Apertura a : {Apertura::Consulta, Apertura::Inmutable})
                if (abrirEmbebida(archivo, a, fallo)) return true;
        }
        errores_.clear();
        errores_.append({0, mensajes::noSePuedeAbrirLaBase(archivo, fallo)});
        return false;
    }
    QString cadena =
        QStringLiteral("DRIVER=%1;SERVER=%2;DATABASE=%3;UID=%4;PWD=%5")
            .arg(citarOdbc(ControladorOdbc), citarOdbc(NombreServidor.trimmed()),
                 citarOdbc(NombreBase.trimmed()), citarOdbc(UsuarioConexion), citarOdbc(ClaveConexion));
    return ConectarOdbc(cadena, Dialecto::SqlServer);
}

// Also the way to SQLite over ODBC, so the caller states the dialect. That path runs neither the
// schema update of abrirEmbebida nor the settings of prepararSqlite.
bool ClsAccesoDatos::ConectarOdbc(const QString& cadena, Dialecto dialecto) {
    Desconectar();
    errores_.clear();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombreConexion_);
    QString opciones = cadena;
    // The embedded schema's amounts are 64-bit integers of ten-thousandths; the SQLite ODBC driver
    // describes INTEGER columns as 32-bit unless told otherwise, and the high half would be lost.
    if (dialecto == Dialecto::Sqlite && !cadena.contains(QLatin1String("BigInt="), Qt::CaseInsensitive))
        opciones += (opciones.trimmed().endsWith(QLatin1Char(';')) ? QString() : QStringLiteral(";")) +
                    QStringLiteral("BigInt=1");
    db.setDatabaseName(opciones);
    // SQL Server's money and decimal columns come back as their exact text, never as a double.
    if (dialecto == Dialecto::SqlServer) db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    dialecto_ = dialecto;
    return abrir(db);
}

// One attempt at the file in one mode: it opens the file and brings the schema up to date, and
// fails if either step does. `fallo` is written only on failure, which is why Conectar finds it
// empty when the file opened but takes no writes.
bool ClsAccesoDatos::abrirEmbebida(const QString& archivo, Apertura apertura, QString& fallo) {
    Desconectar();
    errores_.clear();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombreConexion_);
    switch (apertura) {
        case Apertura::Escritura:
            db.setDatabaseName(archivo);
            break;
        case Apertura::Consulta:
            db.setDatabaseName(archivo);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            break;
        case Apertura::Inmutable: {
            // Nothing beside the file is read or made (no write-ahead file, no lock): the only way
            // the engine reads a database whose folder takes no new file.
            QUrl url = QUrl::fromLocalFile(archivo);
            url.setQuery(QStringLiteral("immutable=1"));
            db.setDatabaseName(url.toString(QUrl::FullyEncoded));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
            break;
        }
    }
    if (!abrir(db)) {
        fallo = errores_.isEmpty() ? QString() : errores_.first().descripcion;
        return false;
    }
    QString motivo;
    if (!Esquema::actualizar(*this, &motivo)) {
        fallo = motivo;
        Desconectar();
        return false;
    }
    return true;
}

// The busy timeout is 0 during the probe, so a held lock answers at once, and tiempoEspera_ is put
// back at the end. A busy file gives kBloqueoVencido, which is none of the three numbers that mean
// no, and counts as writable.
bool ClsAccesoDatos::aceptaEscrituras() {
    const QSqlDatabase db = base();
    if (sqliteSoloLectura(db)) return false;
    // The write lock taken and let go at once, without waiting: another workstation holding it
    // means the file takes writes.
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA busy_timeout=0"));
    bool acepta = true;
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        const qint64 n = numeroNativo(q.lastError(), dialecto_);
        acepta =
            n != nativo::kSoloLectura && n != nativo::kArchivoInaccesible && n != nativo::kErrorEntradaSalida;
    }
    FijarTiempoEspera(tiempoEspera_);
    return acepta;
}

// The ways to connect all end here. dialecto_ must be set before the call, as it picks the
// preparation and the error numbers. Cached conversions are dropped because they may belong to
// another dialect.
bool ClsAccesoDatos::abrir(QSqlDatabase db) {
    convertidas_.clear();
    if (!db.open()) {
        registrarError(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombreConexion_);
        return false;
    }
    if (dialecto_ == Dialecto::Sqlite && db.driverName() == QLatin1String("QSQLITE")) prepararSqlite();
    if (dialecto_ == Dialecto::Sqlite) registrarArchivo();
    return true;
}

void ClsAccesoDatos::registrarArchivo() {
    // The engine names the file it opened, whichever driver and path reached it.
    QSqlQuery q(base());
    QString archivo;
    if (q.exec(QStringLiteral("PRAGMA database_list")))
        while (q.next())
            if (q.value(1).toString() == QLatin1String("main")) archivo = q.value(2).toString();
    BasesAbiertas::Registrar(this, archivo);
}

void ClsAccesoDatos::prepararSqlite() {
    QSqlDatabase db = base();
    registrarFuncionesSqlite(db);
    QSqlQuery q(db);
    // Write-ahead logging lets readers go on while one connection writes. This mode stays in the
    // file; the settings after it last only as long as the connection, so each open repeats them.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // A page cache of 64 MiB: a large account's reconciliation tables and ledger lines stay in
    // memory between the statements of a command instead of being read from the file again.
    q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    FijarTiempoEspera(tiempoEspera_);
}

bool ClsAccesoDatos::EstaConectado() const {
    return QSqlDatabase::contains(nombreConexion_) && base().isOpen();
}

void ClsAccesoDatos::Desconectar() {
    BasesAbiertas::Quitar(this);
    if (!QSqlDatabase::contains(nombreConexion_)) return;
    {
        // The handle lives only in this block, because Qt's removeDatabase wants no copy of it
        // left in use when it runs.
        QSqlDatabase db = QSqlDatabase::database(nombreConexion_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(nombreConexion_);
}

QSqlDatabase ClsAccesoDatos::base() const {
    return QSqlDatabase::database(nombreConexion_, false);
}

void ClsAccesoDatos::FijarTiempoEspera(int segundos) {
    tiempoEspera_ = segundos;
    if (!EstaConectado() || dialecto_ != Dialecto::Sqlite) return;
    QSqlQuery q(base());
    q.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(static_cast<qint64>(segundos) * 1000));
}

void ClsAccesoDatos::FijarLecturaNoConfirmada() {
    if (!EstaConectado() || dialecto_ != Dialecto::SqlServer) return;
    QSqlQuery q(base());
    q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
}

// USE takes no bound value, so the name is joined into the text and only an identifier is let
// through; any other is passed over without an error.
void ClsAccesoDatos::FijarBasePorDefecto(const QString& nombre) {
    if (!EstaConectado() || dialecto_ != Dialecto::SqlServer || !sql::esIdentificador(nombre)) return;
    QSqlQuery q(base());
    q.exec(QStringLiteral("USE %1").arg(nombre));
}

// The admin prefix is resolved before the dialect is converted. Results are cached under the
// original text, and the whole cache is emptied once it holds more than 2000, so statements whose
// text varies cannot grow it without end.
QString ClsAccesoDatos::ConvertirSQL(const QString& sentencia) const {
    auto it = convertidas_.constFind(sentencia);
    if (it != convertidas_.constEnd()) return *it;
    QString r = sql::resolverPrefijoAdmin(sentencia, PrefijoAdmin);
    if (dialecto_ == Dialecto::Sqlite) r = sql::convertirParaSqlite(r);
    if (convertidas_.size() > 2000) convertidas_.clear();
    convertidas_.insert(sentencia, r);
    return r;
}

namespace {
// "yyyy-MM-dd" into `texto` for the years of four digits; false for any other date.
bool cifrasIsoFecha(QDate d, char (&texto)[10]) {
    int anio = 0, mes = 0, dia = 0;
    d.getDate(&anio, &mes, &dia);  // one calendar reckoning for the three parts
    if (anio < 1 || anio > 9999) return false;
    const auto cifras = [&texto](int desde, int ancho, int valor) {
        // Fills from the right: month 3 with start 5 and width 2 writes 3 at position 6, then 0 at
        // position 5. No closing zero is written, so the readers of `texto` pass its length.
        for (int k = desde + ancho - 1; k >= desde; --k, valor /= 10)
            texto[k] = static_cast<char>('0' + valor % 10);
    };
    cifras(0, 4, anio);
    texto[4] = '-';
    cifras(5, 2, mes);
    texto[7] = '-';
    cifras(8, 2, dia);
    return true;
}

QString textoIsoFecha(QDate d) {
    char texto[10];
    if (!cifrasIsoFecha(d, texto)) return d.toString(QStringLiteral("yyyy-MM-dd"));
    return QString::fromLatin1(texto, sizeof texto);
}

void agregarEntero(QString& json, qint64 n) {
    char cifras[24];
    const int largo = std::snprintf(cifras, sizeof cifras, "%lld", static_cast<long long>(n));
    json += QLatin1StringView(cifras, largo);
}

// Writes one value, already adapted to the engine, as a JSON scalar: a boolean as 1 or 0, numbers
// bare, other types as quoted text. An amount is therefore bare digits for SQLite and a quoted
// decimal for the server.
void agregarJson(QString& json, const QVariant& v) {
    if (v.isNull() || !v.isValid()) {
        json += QLatin1String("null");
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            json += v.toBool() ? QLatin1Char('1') : QLatin1Char('0');
            return;
        case QMetaType::Int:
        case QMetaType::LongLong:
            agregarEntero(json, v.toLongLong());
            return;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            json += v.toString();
            return;
        case QMetaType::Double:
            json += QString::number(v.toDouble(), 'g', 17);
            return;
        default:
            break;
    }
    // The text in runs between the characters that need an escape.
    const QString texto = v.toString();
    json += QLatin1Char('"');
    qsizetype desde = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != QLatin1Char('"') && c != QLatin1Char('\\') && c.unicode() >= 0x20) continue;
        json += QStringView(texto).mid(desde, i - desde);
        desde = i + 1;
        if (c.unicode() < 0x20) {
            json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            json += QLatin1Char('\\');
            json += c;
        }
    }
    json += QStringView(texto).mid(desde);
    json += QLatin1Char('"');
}
}  // namespace

// Ids form a flat array, [3,7], and win when both lists are filled; rows form an array of arrays,
// [[1,"a"],[2,null]]. With neither, the text is [], an empty set.
QString ClsAccesoDatos::textoJson(const FilasLigadas& filas) const {
    QString json;
    json.reserve(static_cast<qsizetype>(filas.filas.size()) * 64 +
                 static_cast<qsizetype>(filas.ids.size()) * 8 + 2);
    json += QLatin1Char('[');
    if (!filas.ids.empty()) {
        for (size_t k = 0; k < filas.ids.size(); ++k) {
            if (k > 0) json += QLatin1Char(',');
            json += QString::number(filas.ids[k]);
        }
        return json += QLatin1Char(']');
    }
    bool primeraFila = true;
    for (const QVariantList& fila : filas.filas) {
        if (!primeraFila) json += QLatin1Char(',');
        primeraFila = false;
        json += QLatin1Char('[');
        bool primero = true;
        for (const QVariant& v : fila) {
            if (!primero) json += QLatin1Char(',');
            primero = false;
            agregarJsonAdaptado(json, v);
        }
        json += QLatin1Char(']');
    }
    json += QLatin1Char(']');
    return json;
}

// A value of a bound set as `adaptarValor` adapts it, the common cases of the embedded engine
// written without the adapted copy: a set of many rows adapts every value of every row.
void ClsAccesoDatos::agregarJsonAdaptado(QString& json, const QVariant& v) const {
    if (dialecto_ == Dialecto::Sqlite) {
        const int tipo = v.typeId();
        char fecha[10];
        if (Moneda::esVariante(v)) {
            agregarEntero(json, v.value<Moneda>().diezmilesimos());
            return;
        }
        if (tipo == QMetaType::QDate && !v.isNull() && cifrasIsoFecha(v.toDate(), fecha)) {
            json += QLatin1Char('"');
            json += QLatin1StringView(fecha, sizeof fecha);
            json += QLatin1Char('"');
            return;
        }
        // Only amounts and dates change on their way to the embedded engine.
        if (tipo != QMetaType::QDate && tipo != QMetaType::QDateTime) {
            agregarJson(json, v);
            return;
        }
    }
    // Takes the server's values and, on SQLite, date-times and the dates the quick path above
    // could not write.
    agregarJson(json, adaptarValor(v));
}

// A bound set fills one placeholder: its JSON text replaces it at the same position, so the values
// still match the question marks in order. The call on itself finds no set left and goes on to the
// plain loop.
QVariantList ClsAccesoDatos::adaptarValores(const QVariantList& valores) const {
    QVariantList r;
    r.reserve(valores.size());
    for (const QVariant& v : valores)
        if (v.metaType() == QMetaType::fromType<FilasLigadas>()) {
            QVariantList conJson = valores;
            for (QVariant& w : conJson)
                if (w.metaType() == QMetaType::fromType<FilasLigadas>())
                    w = textoJson(w.value<FilasLigadas>());
            return adaptarValores(conJson);
        }
    for (const QVariant& v : valores) r.append(adaptarValor(v));
    return r;
}

// agregarJsonAdaptado writes these same forms into a bound set. Changing one alone would make a
// value bound singly and the same value in a set compare as different.
QVariant ClsAccesoDatos::adaptarValor(const QVariant& v) const {
    if (dialecto_ != Dialecto::Sqlite) {
        // An amount goes to the server as its exact decimal text, which money and decimal
        // columns take without rounding.
        return Moneda::esVariante(v) ? QVariant(v.value<Moneda>().textoExacto()) : v;
    }
    // The embedded schema keeps amounts as integers of ten-thousandths.
    if (Moneda::esVariante(v)) return QVariant::fromValue<qlonglong>(v.value<Moneda>().diezmilesimos());
    // The embedded engine keeps dates as ISO text.
    if (v.typeId() == QMetaType::QDateTime && !v.isNull())
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate && !v.isNull()) return textoIsoFecha(v.toDate());
    return v;
}

// Prefers the engine's own message to the driver's. It appends and does not clear, so a batch
// keeps an entry for each failed statement.
void ClsAccesoDatos::registrarError(const QSqlError& e) {
    QString texto = e.databaseText().trimmed();
    if (texto.isEmpty()) texto = e.text().trimmed();
    if (texto.isEmpty()) texto = e.driverText().trimmed();
    const qint64 numero = numeroNativo(e, dialecto_);
    // The embedded engine refuses a sum of amounts past 64 bits; say so in the program's words.
    if (numero == nativo::kDesbordeAritmetico && dialecto_ == Dialecto::Sqlite)
        texto = QStringLiteral(
                    "Una suma de importes supera el rango admitido (de -922337203685477.5807 a "
                    "922337203685477.5807). (%1)")
                    .arg(texto);
    errores_.append({numero, texto});
}

void ClsAccesoDatos::exigirConexion() const {
    if (!EstaConectado())
        throw ErrorTrelvada(errores::kSinConexion, mensajes::kConexionCerrada,
                            QStringLiteral("ClsAccesoDatos"));
}

namespace {
bool gEstrictoPorDefecto = false;
}

bool ClsAccesoDatos::EstrictoPorDefecto() {
    return gEstrictoPorDefecto;
}

void ClsAccesoDatos::FijarEstrictoPorDefecto(bool estricto) {
    gEstrictoPorDefecto = estricto;
}

// In strict mode this refuses a new statement while a result is still open, and names both, each
// cut to 200 characters. It throws even from methods that report other failures by returning
// false.
void ClsAccesoDatos::exigirSinResultadoPendiente(const QString& sentencia) const {
    if (!Estricto || *abiertos_ == 0) return;
    throw ErrorTrelvada(
        errores::kConsulta,
        mensajes::conexionOcupada(sentencia.simplified().left(200), ultimaLectura_.simplified().left(200)),
        QStringLiteral("ClsAccesoDatos"));
}

// Only a Transaccion built at depth 0 begins one on the engine; an inner one just raises the
// count, and its `inicio` is not looked at. The count rises after the begin has succeeded, so a
// failed begin leaves it as it was.
Transaccion::Transaccion(ClsAccesoDatos& datos, Inicio inicio)
    : datos_(datos), exterior_(datos.profundidad_ == 0) {
    if (exterior_) {
        datos_.exigirConexion();
        datos_.exigirSinResultadoPendiente(QStringLiteral("BEGIN TRANSACTION"));
        QSqlDatabase base = datos_.base();
        QSqlError fallo;
        // The embedded driver keeps no transaction state of its own: its commit and rollback end
        // a transaction begun by a plain statement as well.
        if (inicio == Inicio::Escritura && base.driverName() == QLatin1String("QSQLITE")) {
            // Takes the write lock now and not at the first write, so the wait for another writer
            // comes before any work is done.
            QSqlQuery q(base);
            if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) fallo = q.lastError();
        } else if (!base.transaction()) {
            fallo = base.lastError();
        }
        if (fallo.isValid()) {
            datos_.registrarError(fallo);
            const ErrorBase& motor = datos_.errores_.last();
            if (FallaDeLaBase(motor))
                throw ErrorTrelvada(ErrorDeLaBase(motor, QStringLiteral("ClsAccesoDatos")));
            throw ErrorTrelvada(errores::kConsulta, mensajes::noSePudoIniciarTransaccion(fallo.text()),
                                QStringLiteral("ClsAccesoDatos"));
        }
        datos_.paraAnular_ = false;
    }
    ++datos_.profundidad_;
    if (!exterior_ || !datos_.guardia_) return;
    // The guard's own statements run unguarded; a refusal undoes the transaction it began.
    GuardiaTransacciones sinGuardia(datos_, {});
    // anterior()() calls the guard that `sinGuardia` took out. anular is called by hand because
    // C++ runs no destructor for an object whose constructor throws; without it the depth would
    // stay raised and the transaction open.
    try {
        sinGuardia.anterior()();
    } catch (...) {
        anular();
        throw;
    }
}

// Puts `guardia` in place and keeps the one before for the destructor to restore, so nested guards
// must end in the reverse order of their making.
GuardiaTransacciones::GuardiaTransacciones(ClsAccesoDatos& datos, ClsAccesoDatos::Guardia guardia)
    : datos_(datos), anterior_(std::exchange(datos.guardia_, std::move(guardia))) {}

GuardiaTransacciones::~GuardiaTransacciones() {
    datos_.guardia_ = std::move(anterior_);
}

Transaccion::~Transaccion() {
    if (!terminada_) anular();
}

// Only the outermost call commits. From an inner one, true means just that its part ended, with
// nothing stored yet. If an inner one was rolled back, the outer rolls everything back and returns
// false.
bool Transaccion::confirmar() {
    if (terminada_) return false;
    terminada_ = true;
    --datos_.profundidad_;
    if (!exterior_) return true;
    QSqlDatabase base = datos_.base();
    if (datos_.paraAnular_) {
        base.rollback();
        return false;
    }
    datos_.exigirSinResultadoPendiente(QStringLiteral("COMMIT TRANSACTION"));
    if (base.commit()) return true;
    datos_.registrarError(base.lastError());
    base.rollback();
    return false;
}

// An inner transaction cannot be undone alone, so it marks the whole: with A around B, B.anular()
// sets paraAnular_ and A.confirmar() then rolls back.
void Transaccion::anular() {
    if (terminada_) return;
    terminada_ = true;
    --datos_.profundidad_;
    if (exterior_)
        datos_.base().rollback();
    else
        datos_.paraAnular_ = true;
}

// Expects an open connection, which the callers check. `filas` is written only on success, and
// earlier errors stay in errores_.
bool ClsAccesoDatos::ejecutarUna(const QString& sql, const QVariantList& valores, qint64* filas) {
    exigirSinResultadoPendiente(sql);
    ++enviadas_;
    QSqlQuery q(base());
    const QString convertida = ConvertirSQL(sql);
    bool ok;
    if (valores.isEmpty()) {
        ok = q.exec(convertida);
    } else {
        ok = q.prepare(convertida);
        if (ok) {
            for (const QVariant& v : adaptarValores(valores)) q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok) {
        registrarError(q.lastError());
        return false;
    }
    if (filas) *filas = q.numRowsAffected();
    return true;
}

// With values the text is taken as one statement; without, it is split as a script. A failed part
// does not stop those after it, and `filasAfectadas` ends with the count of the last part that
// succeeded, not a sum.
bool ClsAccesoDatos::EjecutarSQL(const QString& sentencia, const QVariantList& valores,
                                 qint64* filasAfectadas) {
    errores_.clear();
    if (filasAfectadas) *filasAfectadas = 0;
    if (!EstaConectado()) {
        errores_.append({0, mensajes::kConexionCerrada});
        return false;
    }
    if (!valores.isEmpty()) return ejecutarUna(sentencia, valores, filasAfectadas);
    for (const QString& una : sql::dividirLote(sentencia)) ejecutarUna(una, {}, filasAfectadas);
    return errores_.isEmpty();
}

// A failed statement does not stop the next, and no transaction is begun here: a caller that needs
// all or nothing opens a Transaccion around the call and rolls it back on false.
bool ClsAccesoDatos::EjecutarLote(const QList<SentenciaSql>& lote) {
    errores_.clear();
    if (!EstaConectado()) {
        errores_.append({0, mensajes::kConexionCerrada});
        return false;
    }
    for (const SentenciaSql& s : lote) ejecutarUna(s.sql, s.valores, nullptr);
    return errores_.isEmpty();
}

// Runs an INSERT and returns the new row's id, read in the same statement where the driver allows
// it: RETURNING at the end for SQLite, OUTPUT before the values for the server. Nothing comes back
// when the insert fails or returns no row; of several rows only the first id is read.
std::optional<qint64> ClsAccesoDatos::InsertarConId(const QString& insert, const QVariantList& valores,
                                                    const QString& columnaId) {
    errores_.clear();
    if (!EstaConectado() || !sql::esIdentificador(columnaId)) {
        errores_.append({0, mensajes::kConexionCerrada});
        return std::nullopt;
    }
    exigirSinResultadoPendiente(insert);
    ++enviadas_;
    QString sentencia = ConvertirSQL(insert);
    if (dialecto_ == Dialecto::Sqlite && base().driverName() != QLatin1String("QSQLITE")) {
        // SQLite reached through ODBC: its driver returns no rows from an INSERT.
        if (!ejecutarUna(insert, valores, nullptr)) return std::nullopt;
        // last_insert_rowid belongs to this connection, so it must be asked before another insert
        // goes through it; inserts of other connections do not change it.
        QSqlQuery q(base());
        if (!q.exec(QStringLiteral("SELECT last_insert_rowid()")) || !q.next()) return std::nullopt;
        return q.value(0).toLongLong();
    }
    if (dialecto_ == Dialecto::Sqlite) {
        sentencia += QStringLiteral(" RETURNING ") + columnaId;
    } else {
        // INSERT INTO T (cols) OUTPUT INSERTED.ID VALUES (...)
        const auto t = sql::tokenizar(sentencia);
        QString r;
        bool puesto = false;
        // Only the first VALUES or SELECT gets the clause; a SELECT nested further on is copied as
        // it is.
        for (const auto& k : t) {
            if (!puesto && (k.esPalabra("VALUES") || k.esPalabra("SELECT"))) {
                r += QStringLiteral("OUTPUT INSERTED.%1 ").arg(columnaId);
                puesto = true;
            }
            r += k.texto;
        }
        sentencia = r;
    }
    QSqlQuery q(base());
    bool ok = q.prepare(sentencia);
    if (ok) {
        for (const QVariant& v : adaptarValores(valores)) q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) {
        registrarError(q.lastError());
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    return q.value(0).toLongLong();
}

std::unique_ptr<QSqlQuery> ClsAccesoDatos::ejecutarLectura(const QString& sentencia,
                                                           const QVariantList& valores) {
    exigirConexion();
    exigirSinResultadoPendiente(sentencia);
    ++enviadas_;
    auto q = std::make_unique<QSqlQuery>(base());
    q->setForwardOnly(true);
    bool ok = q->prepare(ConvertirSQL(sentencia));
    if (ok) {
        for (const QVariant& v : adaptarValores(valores)) q->addBindValue(v);
        ok = q->exec();
    }
    if (!ok) {
        registrarError(q->lastError());
        throw ErrorTrelvada(ErrorDeLaBase(errores_.last(), QStringLiteral("ClsAccesoDatos")));
    }
    return q;
}

// The record set shares abiertos_, the count that strict mode checks, and the text is kept to name
// this read if a later statement is refused.
Recordset ClsAccesoDatos::AbrirConsulta(const QString& sentencia, const QVariantList& valores) {
    auto q = ejecutarLectura(sentencia, valores);
    ultimaLectura_ = sentencia;
    return Recordset(std::move(q), abiertos_);
}

// The rows are read whole and abiertos_ is not handed over, so other statements can run while the
// caller walks them.
Recordset ClsAccesoDatos::AbrirConsultaLeida(const QString& sentencia, const QVariantList& valores) {
    return Recordset::leidoEntero(ejecutarLectura(sentencia, valores));
}

// The prepared statement keeps a plain pointer to this object, which must outlive it. The check
// for open results is left to each Ejecutar.
SentenciaPreparada ClsAccesoDatos::Preparar(const QString& sentencia) {
    exigirConexion();
    auto q = std::make_shared<QSqlQuery>(base());
    q->setForwardOnly(true);
    if (!q->prepare(ConvertirSQL(sentencia))) {
        const QSqlError e = q->lastError();
        registrarError(e);
        const ErrorBase& motor = errores_.last();
        if (FallaDeLaBase(motor)) throw ErrorTrelvada(ErrorDeLaBase(motor, QStringLiteral("ClsAccesoDatos")));
        throw ErrorTrelvada(errores::kConsulta, e.text(), QStringLiteral("ClsAccesoDatos"));
    }
    return SentenciaPreparada(this, std::move(q));
}

// Its own earlier result is ended first; otherwise strict mode would take it for a pending read
// and refuse the new run. Values bind by position, from 0, over those of the run before.
bool SentenciaPreparada::Ejecutar(const QVariantList& valores) {
    if (!consulta_) return false;
    Terminar();
    datos_->exigirSinResultadoPendiente(consulta_->lastQuery());
    ++datos_->enviadas_;
    datos_->errores_.clear();
    const QVariantList adaptados = datos_->adaptarValores(valores);
    for (int i = 0; i < adaptados.size(); ++i) consulta_->bindValue(i, adaptados[i]);
    if (!consulta_->exec()) {
        datos_->registrarError(consulta_->lastError());
        return false;
    }
    // A read counts as open until Terminar, or until Siguiente runs past its last row; a write
    // leaves nothing to walk.
    if (consulta_->isSelect()) {
        *pendiente_ = ResultadoPendiente(datos_->abiertos_);
        datos_->ultimaLectura_ = consulta_->lastQuery();
    }
    return true;
}

// finish lets go of the rows but keeps the statement prepared for another Ejecutar.
void SentenciaPreparada::Terminar() {
    if (!consulta_) return;
    if (consulta_->isSelect()) consulta_->finish();
    pendiente_->soltar();
}

qint64 SentenciaPreparada::filasAfectadas() const {
    return consulta_ ? consulta_->numRowsAffected() : 0;
}

bool SentenciaPreparada::Siguiente() {
    if (!consulta_) return false;
    if (consulta_->next()) return true;
    pendiente_->soltar();
    return false;
}

QVariant SentenciaPreparada::Campo(int indice) const {
    return consulta_ ? consulta_->value(indice) : QVariant();
}

namespace {
void exigirIdentificador(const QString& nombre) {
    comun::exigirNombre(nombre, QStringLiteral("ClsAccesoDatos"));
}

QString consultaPorClave(const QString& columnas, const QString& tabla, const QString& columnaClave,
                         const QString& condicion) {
    QString s = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columnas, tabla, columnaClave);
    // The parentheses keep an OR in the condition under the key: A = 1 OR B = 2 gives CLAVE = ?
    // AND (A = 1 OR B = 2).
    if (!condicion.trimmed().isEmpty()) s += QStringLiteral(" AND (%1)").arg(condicion);
    return s;
}
}  // namespace

// The key's placeholder comes first in the text, so its value leads the list. A Null key finds no
// row, since = does not hold for Null.
bool ClsAccesoDatos::BuscarRegistro(const QString& tabla, const QVariant& valorClave,
                                    const QString& columnaClave, const QString& condicion,
                                    const QVariantList& valoresCondicion) {
    exigirIdentificador(tabla);
    exigirIdentificador(columnaClave);
    Recordset rs = AbrirConsulta(consultaPorClave(QStringLiteral("1"), tabla, columnaClave, condicion),
                                 QVariantList{valorClave} + valoresCondicion);
    return !rs.Eof();
}

// Names cannot be bound, so all three are checked before they are joined into the text. When
// several rows match, nothing orders them and the first one read is taken.
QVariant ClsAccesoDatos::ValorCampo(const QString& tabla, const QVariant& valorClave,
                                    const QString& columnaResultado, const QString& columnaClave,
                                    const QString& condicion, const QVariantList& valoresCondicion) {
    exigirIdentificador(tabla);
    exigirIdentificador(columnaClave);
    exigirIdentificador(columnaResultado);
    Recordset rs = AbrirConsulta(consultaPorClave(columnaResultado, tabla, columnaClave, condicion),
                                 QVariantList{valorClave} + valoresCondicion);
    if (rs.Eof()) return QVariant();
    return rs.Campo(0);
}

// Writes a value as statement text, for places where it is not bound. The marker @ asks for a bare
// numeric literal; any other gives a quoted string. Null gives NULL either way.
QString ClsAccesoDatos::ValorSQL(const QVariant& valor, QChar marcador) {
    if (valor.isNull() || !valor.isValid()) return QStringLiteral("NULL");
    if (marcador == QLatin1Char('@')) {
        if (Moneda::esVariante(valor)) {
            const Moneda m = valor.value<Moneda>();
            return (m.esNegativo() ? QStringLiteral("-$") : QStringLiteral("$")) + m.abs().textoExacto();
        }
        switch (valor.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                return QString::number(valor.toLongLong());
            case QMetaType::Double:
            case QMetaType::Float:
                // The expression strips the zeros at the end, and the point with them: 12.5000
                // becomes 12.5 and 7.0000 becomes 7.
                return Moneda::desdeDouble(valor.toDouble())
                    .textoPlano(4)
                    .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
            default: {
                const auto m = Moneda::parsear(valor.toString().trimmed(), QLatin1Char('.'), QChar());
                // Text that does not read as a number becomes NULL and raises no error.
                if (!m) return QStringLiteral("NULL");
                QString t = m->textoPlano(4);
                t.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
                return t.isEmpty() ? QStringLiteral("0") : t;
            }
        }
    }
    QString t = Moneda::esVariante(valor) ? valor.value<Moneda>().textoExacto() : valor.toString();
    // A quote inside is doubled so that it does not end the literal: l'art gives 'l''art'.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

}  // namespace trelvada
