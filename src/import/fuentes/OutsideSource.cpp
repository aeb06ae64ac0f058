/*
 * Runs a user's SELECT over an import file through SQLite, with caps on rows, time and memory. The
 * function abrir either opens a SQLite file in place or has a reader fill a temporary database
 * through crearTabla, empezarCarga, agregarFila and finCarga, in that order, before terminarCarga
 * makes it read-only. RecordsetOrigen then compiles the statement with prepararLectura and fetches
 * each row through pasoVigilado, which arms the deadline that the progress handler tests. Two
 * thread-local variables carry state between the authorizer callback and the code that compiles
 * statements.
 */
#include "import/fuentes/OutsideSource.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "import/fuentes/LectorCsv.h"
#include "import/fuentes/LectorDbf.h"
#include "import/fuentes/LectorMdb.h"
#include "import/fuentes/LectorXls.h"
#include "import/fuentes/Mensajes.h"
#include "platform/ClsUtilidades.h"
#include "platform/Error.h"

namespace trelvada::importacion {

namespace {

// Our own statements (the load and the final PRAGMA) may do what the user's may not.
thread_local bool sentenciaPropia = false;
// The function the guard refused last, for the message.
thread_local QString funcionRechazada;

// fts3_tokenizer hands out (and may set) an address inside the library.
bool funcionProhibida(const char* nombre) {
    return nombre && QLatin1String(nombre).compare(QLatin1String("fts3_tokenizer"), Qt::CaseInsensitive) == 0;
}

// SQLite calls this while it compiles a statement, so a refusal surfaces as a failed prepare.
// Writes pass here because loading uses the same connection; prepararLectura turns them away by
// its own check.
int autorizador(void*, int accion, const char*, const char* arg2, const char*, const char*) {
    switch (accion) {
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
            return SQLITE_DENY;
        case SQLITE_PRAGMA:
            return sentenciaPropia ? SQLITE_OK : SQLITE_DENY;
        case SQLITE_FUNCTION:
            if (!funcionProhibida(arg2)) return SQLITE_OK;
            // Read by prepararLectura after the failed prepare to name the function in its
            // message.
            funcionRechazada = QString::fromUtf8(arg2);
            return SQLITE_DENY;
        default:
            return SQLITE_OK;
    }
}

[[noreturn]] void limiteSuperado(const QString& texto) {
    throw ErrorTrelvada(errores::kConsulta, texto, mensajes::kOrigenExterno);
}

// The memory limit is the library's, so it holds only while one of our steps runs: set before,
// put back after, also when the step throws.
class LimiteMemoria {
  public:
    explicit LimiteMemoria(qint64 maximo) {
        // The limit covers the library's whole heap, so the allowance is added to what is already
        // in use: with 40 MB used and a maximum of 64 MB, the ceiling is 104 MB until the
        // destructor puts the former one back.
        anterior_ = sqlite3_hard_heap_limit64(sqlite3_memory_used() + maximo);
    }
    ~LimiteMemoria() { sqlite3_hard_heap_limit64(anterior_); }
    LimiteMemoria(const LimiteMemoria&) = delete;
    LimiteMemoria& operator=(const LimiteMemoria&) = delete;

  private:
    sqlite3_int64 anterior_ = 0;
};

constexpr qint64 kMega = 1024 * 1024;

// Doubling inner quotes keeps the name a single identifier: a"b becomes "a""b".
QString comillas(const QString& nombre) {
    QString r = nombre;
    r.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// Expects a NUL-terminated text. Stray semicolons count as blank, and a block comment left open
// runs to the end and still counts as a comment.
bool soloBlancosOComentarios(const char* p) {
    while (*p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n') ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            p += 2;
            while (*p && !(p[0] == '*' && p[1] == '/')) ++p;
            // At the terminator the comment was never closed, and skipping two characters would
            // run past the end of the text.
            if (*p) p += 2;
        } else {
            return false;
        }
    }
    return true;
}

// Names come from file headers: control characters (a NUL would cut the statement short) go.
QString nombreLimpio(const QString& n) {
    // A name made up of control characters and blanks comes out empty, which crearTabla replaces
    // with a positional name.
    QString r;
    r.reserve(n.size());
    for (QChar c : n)
        if (c.unicode() >= 0x20) r += c;
    return r.trimmed();
}

// Marks statements as the program's own for the length of a scope. The destructor clears the flag
// instead of restoring its former value, so these scopes must not nest: terminarCarga calls
// finCarga before creating its own.
class Propia {
  public:
    Propia() { sentenciaPropia = true; }
    ~Propia() { sentenciaPropia = false; }
};

}  // namespace

QString nombreCitado(const QString& nombre) {
    if (!nombre.contains(QLatin1Char(']'))) return QLatin1Char('[') + nombre + QLatin1Char(']');
    return comillas(nombre);
}

OutsideSource::Tipo OutsideSource::tipoPorExtension(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QLatin1String("txt") || e == QLatin1String("csv")) return Tipo::Texto;
    if (e == QLatin1String("db")) return Tipo::Sqlite;
    if (e == QLatin1String("xls")) return Tipo::Xls;
    if (e == QLatin1String("dbf")) return Tipo::Dbf;
    if (e == QLatin1String("mdb")) return Tipo::Mdb;
    return Tipo::Ninguno;
}

OutsideSource::~OutsideSource() {
    // An INSERT is still prepared here when a load threw before finCarga. Left open, it would keep
    // the connection alive after the close below.
    if (insercion_) sqlite3_finalize(insercion_);
    // close_v2 waits for statements still open in a result set.
    sqlite3_close_v2(db_);
}

// The reason comes from the connection's latest error, so call this right after the failing call,
// before anything else uses db_.
void OutsideSource::fallar(const QString& que) const {
    throw ErrorTrelvada(errores::kConsulta, mensajes::conMotivo(que, QString::fromUtf8(sqlite3_errmsg(db_))),
                        mensajes::kOrigenExterno);
}

void OutsideSource::blindar() {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(db_, autorizador, nullptr);
    // Calls vigilar about every 1000 virtual machine instructions, so a query that works long
    // without producing a row still meets its deadline. The handler keeps this pointer, so the
    // object must stay at its address.
    sqlite3_progress_handler(db_, 1000, &OutsideSource::vigilar, this);
}

// A nonzero return makes SQLite abandon the running statement with SQLITE_INTERRUPT. While
// vigilando_ is false, as during a load or in tablas, no deadline applies.
int OutsideSource::vigilar(void* origen) {
    auto* o = static_cast<OutsideSource*>(origen);
    if (!o->vigilando_ || std::chrono::steady_clock::now() < o->plazo_) return 0;
    o->vencido_ = true;
    return 1;
}

// Only time spent inside sqlite3_step is charged, not what the caller does between rows. With a
// limit of 30 seconds and 12 already consumed, this step's deadline is 18 seconds away.
bool OutsideSource::pasoVigilado(sqlite3_stmt* st, std::chrono::nanoseconds& consumido) {
    const auto inicio = std::chrono::steady_clock::now();
    plazo_ = inicio + (std::chrono::seconds(limites_.segundosMaximos) - consumido);
    vencido_ = false;
    vigilando_ = true;
    int rc = SQLITE_OK;
    {
        // The inner block restores the former memory limit before the result is examined, so error
        // messages are built without the cap.
        LimiteMemoria limite(limites_.memoriaMaximaBytes);
        rc = sqlite3_step(st);
    }
    vigilando_ = false;
    consumido += std::chrono::steady_clock::now() - inicio;
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    if (rc == SQLITE_INTERRUPT && vencido_)
        limiteSuperado(mensajes::tiempoMaximoSuperado(limites_.segundosMaximos, ajuste::kSegundosMaximos));
    if (rc == SQLITE_NOMEM)
        limiteSuperado(
            mensajes::memoriaMaximaSuperada(limites_.memoriaMaximaBytes / kMega, ajuste::kMemoriaMaxima));
    // Any other code is the source's own error. limiteSuperado does not return, so the function
    // needs no value here.
    limiteSuperado(mensajes::errorAlLeerElOrigen(QString::fromUtf8(sqlite3_errmsg(db_))));
}

// With the journal off, a failed load cannot be rolled back, so a source whose load throws has to
// be discarded whole, as abrir does when the exception releases its pointer. The negative cache
// size is in KiB, which makes 16 MiB before pages spill to disk.
std::shared_ptr<OutsideSource> OutsideSource::temporal() {
    sqlite3* db = nullptr;
    // An empty name is a private database of its own that stays in memory while it fits the page
    // cache and goes to a temporary file beyond it, so a large file is not held in memory.
    const int rc = sqlite3_open_v2("", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle gets its owner before rc is checked, because a failed open can still return a
    // handle that must be closed.
    std::shared_ptr<OutsideSource> o(new OutsideSource(db));
    if (rc != SQLITE_OK) o->fallar(mensajes::kNoSePudoCrearLaBaseTemporal);
    // Before the guard: its defensive mode refuses journal_mode=OFF.
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-16384", nullptr,
                 nullptr, nullptr);
    o->blindar();
    return o;
}

std::shared_ptr<OutsideSource> OutsideSource::archivoSqlite(const QString& ruta,
                                                            const LimitesImportacion& limites,
                                                            const std::optional<HuellaArchivo>& vista) {
    RechazarBaseAbierta(ruta);
    // The footprint is taken before the open, so comprobarSinCambios can notice a change made from
    // this moment on.
    const HuellaArchivo huella = TomarArchivo(ruta, limites, vista);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::shared_ptr<OutsideSource> o(new OutsideSource(db));
    o->ruta_ = ruta;
    o->enSuLugar_ = true;
    o->huella_ = huella;
    o->fijarLimites(limites);
    if (rc != SQLITE_OK) o->fallar(mensajes::noSePudoAbrir(ruta));
    o->blindar();
    {
        Propia propia;
        sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    }
    // Reading the schema tells a database from any other file.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        o->fallar(mensajes::noSePudoLeer(ruta));
    AlLeerArchivo(ruta);
    return o;
}

std::shared_ptr<OutsideSource> OutsideSource::abrir(const QString& ruta, QStringList* avisos,
                                                    const LimitesImportacion& limites,
                                                    const std::optional<HuellaArchivo>& vista) {
    RechazarBaseAbierta(ruta);
    const auto partes = ClsUtilidades::PartesRuta(ruta);
    const Tipo tipo = tipoPorExtension(partes.extension);
    if (tipo == Tipo::Ninguno)
        throw ErrorTrelvada(errores::kArchivo, mensajes::tipoDeArchivoNoAdmitido(ruta),
                            mensajes::kOrigenExterno);
    // Leaves before the size check, because a SQLite file is read in place and not loaded whole.
    if (tipo == Tipo::Sqlite) return archivoSqlite(ruta, limites, vista);
    if (const auto grande = ArchivoDemasiadoGrande(ruta, limites))
        throw ErrorTrelvada(errores::kArchivo, *grande, mensajes::kOrigenExterno);

    // Warnings gather here and reach the caller's list only when the load succeeds.
    QStringList propios;
    auto o = temporal();
    // The limits and the expected footprint must be set before a reader runs, since leerArchivo
    // hands both to LeerArchivoEntero.
    o->fijarLimites(limites);
    o->vista_ = vista;
    switch (tipo) {
        case Tipo::Texto:
            LectorCsv::cargarArchivo(ruta, *o, propios);
            break;
        case Tipo::Dbf:
            LectorDbf::cargarArchivo(ruta, *o);
            break;
        case Tipo::Xls:
            LectorXls::cargarArchivo(ruta, *o);
            break;
        case Tipo::Mdb:
            LectorMdb::cargarArchivo(ruta, *o);
            break;
        default:
            break;
    }
    o->terminarCarga();
    if (avisos) *avisos += propios;
    return o;
}

QByteArray OutsideSource::leerArchivo(const QString& ruta) {
    HuellaArchivo leida;
    QByteArray bytes = LeerArchivoEntero(ruta, limites_, vista_, &leida);
    // Stored after the read returns, so a read that throws leaves the earlier footprint untouched.
    huella_ = leida;
    return bytes;
}

void OutsideSource::comprobarSinCambios() const {
    if (enSuLugar_ && huella_) ExigirSinCambios(ruta_, *huella_);
}

QStringList OutsideSource::tablas() const {
    QStringList r;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type IN ('table','view') ORDER BY name",
                           -1, &st, nullptr) != SQLITE_OK)
        fallar(mensajes::kNoSePudoLeerLasTablas);
    while (sqlite3_step(st) == SQLITE_ROW)
        r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return r;
}

// SQLite refuses two columns whose names differ only in case, so repeats get a number: "Fecha",
// "fecha" and "" become "Fecha", "fecha1" and "F3". Readers should go by the returned names, which
// may differ from the ones they passed.
QStringList OutsideSource::crearTabla(const QString& nombre, const QStringList& columnas) {
    QStringList usados;
    QSet<QString> vistos;
    for (int i = 0; i < columnas.size(); ++i) {
        QString base = nombreLimpio(columnas[i]);
        if (base.isEmpty()) base = QStringLiteral("F%1").arg(i + 1);
        QString n = base;
        // The number is appended to the base each time, and the loop goes on past a numbered name
        // that an earlier column already took.
        for (int k = 1; vistos.contains(n.toLower()); ++k) n = base + QString::number(k);
        vistos.insert(n.toLower());
        usados << n;
    }
    // A table needs at least one column; empezarCarga raises its count to one in the same way.
    if (usados.isEmpty()) usados << QStringLiteral("F1");
    QStringList defs;
    for (const QString& c : usados) defs << comillas(c);
    const QString ddl = QStringLiteral("CREATE TABLE ") + comillas(nombre) + QStringLiteral(" (") +
                        defs.join(QStringLiteral(", ")) + QStringLiteral(")");
    Propia propia;
    if (sqlite3_exec(db_, ddl.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fallar(mensajes::noSePudoCrearLaTabla(nombre));
    return usados;
}

// The INSERT names no columns, so the count must match that of the created table. The statement
// stays in insercion_ for agregarFila, and finCarga must run before another load begins, or its
// handle would be overwritten.
void OutsideSource::empezarCarga(const QString& tabla, int columnas) {
    Propia propia;
    QStringList marcas;
    for (int i = 0; i < std::max(columnas, 1); ++i) marcas << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO ") + comillas(tabla) + QStringLiteral(" VALUES (") +
                        marcas.join(QLatin1Char(',')) + QStringLiteral(")");
    // One transaction spans all the rows; otherwise each INSERT would commit by itself.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &insercion_, nullptr) != SQLITE_OK)
        fallar(mensajes::noSePudoCargarLaTabla(tabla));
    columnasCarga_ = std::max(columnas, 1);
}

void OutsideSource::agregarFila(const QVariantList& valores) {
    // A reset keeps the old bindings, so without clearing them a short row would inherit values
    // from the row before.
    sqlite3_reset(insercion_);
    sqlite3_clear_bindings(insercion_);
    // With 5 columns and 3 values, 3 are bound and the last 2 stay NULL; with 7 values, the last 2
    // are ignored.
    const int n = std::min(columnasCarga_, static_cast<int>(valores.size()));
    for (int i = 0; i < n; ++i) {
        const QVariant& v = valores[i];
        const int p = i + 1;
        if (v.isNull() || !v.isValid()) continue;
        // The table's columns are declared without a type, so SQLite stores each value in the
        // class it is bound as here.
        switch (v.typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Bool:
                sqlite3_bind_int64(insercion_, p, v.toLongLong());
                break;
            case QMetaType::Double:
                sqlite3_bind_double(insercion_, p, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite take its own copy, since b is destroyed before the
                // statement is stepped.
                sqlite3_bind_blob64(insercion_, p, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                    SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text64(insercion_, p, t.constData(), static_cast<sqlite3_uint64>(t.size()),
                                    SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
        }
    }
    if (sqlite3_step(insercion_) != SQLITE_DONE) fallar(mensajes::kNoSePudoCargarUnaFila);
}

void OutsideSource::finCarga() {
    if (insercion_) sqlite3_finalize(insercion_);
    insercion_ = nullptr;
    Propia propia;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

void OutsideSource::terminarCarga() {
    // A load that its reader left open is committed here before the database turns read-only.
    if (insercion_) finCarga();
    Propia propia;
    sqlite3_exec(db_, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
}

// Compiles one reading statement and hands it to the caller, who must finalize it; RecordsetOrigen
// does so in Cerrar.
sqlite3_stmt* OutsideSource::prepararLectura(const QString& sentencia) {
    const QByteArray texto = sentencia.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* resto = nullptr;
    // A name left from an earlier refusal would otherwise be blamed for this statement's error.
    funcionRechazada.clear();
    if (sqlite3_prepare_v2(db_, texto.constData(), static_cast<int>(texto.size()), &st, &resto) !=
        SQLITE_OK) {
        if (!funcionRechazada.isEmpty())
            throw ErrorTrelvada(errores::kConsulta, mensajes::funcionNoPermitida(funcionRechazada),
                                mensajes::kOrigenExterno);
        // A name the source lacks is told in words, not in the engine's.
        const QString motor = QString::fromUtf8(sqlite3_errmsg(db_));
        // Pairs each engine prefix with the function that words the message: "no such column:
        // saldo" passes "saldo" to columnaInexistente. Any other error falls through to fallar
        // with the engine's text.
        for (const auto& [prefijo, mensaje] :
             {std::pair{QLatin1String("no such column: "), &mensajes::columnaInexistente},
              std::pair{QLatin1String("no such table: "), &mensajes::tablaInexistente}})
            if (motor.startsWith(prefijo))
                throw ErrorTrelvada(errores::kConsulta, mensaje(motor.mid(prefijo.size())),
                                    mensajes::kOrigenExterno);
        fallar(mensajes::kSentenciaNoValida);
    }
    // SQLite reports success with a null statement when the text is empty or holds only comments.
    if (!st) throw ErrorTrelvada(errores::kConsulta, mensajes::kSentenciaVacia, mensajes::kOrigenExterno);
    // From here on st is a live statement, so each refusal has to finalize it before throwing.
    auto rechazar = [&](const QString& motivo) {
        sqlite3_finalize(st);
        throw ErrorTrelvada(errores::kConsulta, motivo, mensajes::kOrigenExterno);
    };
    // The remainder points into texto and starts after the first statement: "SELECT 1; SELECT 2"
    // leaves " SELECT 2" and is refused, while a trailing comment is accepted.
    if (resto && !soloBlancosOComentarios(resto)) rechazar(mensajes::kUnaSolaSentencia);
    // The column count is needed as well, because SQLite also reports statements such as BEGIN as
    // read-only, and they return no columns.
    if (!sqlite3_stmt_readonly(st) || sqlite3_column_count(st) == 0)
        rechazar(mensajes::kSoloSentenciasDeLectura);
    return st;
}

// ---------------------------------------------------------------------------------------------

RecordsetOrigen::RecordsetOrigen(std::shared_ptr<OutsideSource> origen, const QString& sentencia)
    : origen_(std::move(origen)) {
    if (!origen_) throw ErrorTrelvada(3709, mensajes::kConexionCerrada, mensajes::kOrigenExterno);
    stmt_ = origen_->prepararLectura(sentencia);
    // If this throws, the destructor will not run for the unfinished object, so paso itself
    // finalizes the statement before rethrowing.
    paso();
    // Set once from the first step, so Bof tells whether the result was empty and does not follow
    // the position.
    vacio_ = !enFila_;
}

RecordsetOrigen::~RecordsetOrigen() {
    Cerrar();
}

RecordsetOrigen::RecordsetOrigen(RecordsetOrigen&& otro) noexcept
    : origen_(std::move(otro.origen_)),
      stmt_(otro.stmt_),
      enFila_(otro.enFila_),
      vacio_(otro.vacio_),
      filas_(otro.filas_),
      consumido_(otro.consumido_) {
    // Leaves the other object closed, so that its destructor does not finalize the same statement
    // again.
    otro.stmt_ = nullptr;
    otro.enFila_ = false;
}

RecordsetOrigen& RecordsetOrigen::operator=(RecordsetOrigen&& otro) noexcept {
    if (this != &otro) {
        // Releases the current statement while its own source is still held, before either is
        // replaced.
        Cerrar();
        origen_ = std::move(otro.origen_);
        stmt_ = otro.stmt_;
        enFila_ = otro.enFila_;
        vacio_ = otro.vacio_;
        filas_ = otro.filas_;
        consumido_ = otro.consumido_;
        otro.stmt_ = nullptr;
        otro.enFila_ = false;
    }
    return *this;
}

void RecordsetOrigen::paso() {
    try {
        enFila_ = origen_->pasoVigilado(stmt_, consumido_);
        // The count grows before the comparison, so a limit of 1000 allows exactly 1000 rows and
        // throws on row 1001.
        if (enFila_ && ++filas_ > origen_->limites().filasMaximas)
            limiteSuperado(
                mensajes::filasMaximasSuperadas(origen_->limites().filasMaximas, ajuste::kFilasMaximas));
        // The last row read: what was read is the file as it stands only if the file did not move.
        if (!enFila_) origen_->comprobarSinCambios();
    } catch (...) {
        // After any failure the recordset is closed and at its end, so a later MoveNext does
        // nothing.
        Cerrar();
        throw;
    }
}

void RecordsetOrigen::MoveNext() {
    // Past the end or once closed enFila_ is false, which also keeps paso from using a source
    // already released.
    if (enFila_) paso();
}

void RecordsetOrigen::Cerrar() {
    // The statement goes before the source, since releasing the last reference closes the
    // database. Calling this twice is harmless because both members are emptied.
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    enFila_ = false;
    origen_.reset();
}

int RecordsetOrigen::cantidadCampos() const {
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QString RecordsetOrigen::nombreCampo(int indice) const {
    if (!stmt_ || indice < 0 || indice >= cantidadCampos()) return {};
    return QString::fromUtf8(sqlite3_column_name(stmt_, indice));
}

// The storage class is asked for each row, as SQLite lets one column hold different types from row
// to row. An invalid QVariant means there is no row or no such index.
QVariant RecordsetOrigen::Campo(int i) const {
    if (!stmt_ || !enFila_ || i < 0 || i >= cantidadCampos()) return QVariant();
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt_, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_, i);
        case SQLITE_TEXT:
            // Passing the byte count keeps text that holds a NUL whole.
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                     sqlite3_column_bytes(stmt_, i));
        case SQLITE_BLOB: {
            const void* p = sqlite3_column_blob(stmt_, i);
            return QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(stmt_, i));
        }
        default:
            // SQL NULL comes back as a valid QVariant of type QString that is null, so isValid
            // tells it from a missing field.
            return QVariant(QMetaType::fromType<QString>());
    }
}

// When two columns share a name, the first one wins. On a closed recordset the count is 0 and
// nothing matches.
QVariant RecordsetOrigen::Campo(const QString& nombre) const {
    for (int i = 0; i < cantidadCampos(); ++i)
        if (nombreCampo(i).compare(nombre, Qt::CaseInsensitive) == 0) return Campo(i);
    return QVariant();
}

}  // namespace trelvada::importacion
