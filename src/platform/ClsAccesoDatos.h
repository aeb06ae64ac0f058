#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Error.h"
#include "platform/Recordset.h"

namespace trelvada {

// SQL Server error numbers that callers test.
namespace nativo {
constexpr qint64 kClaveDuplicada = 2627;
constexpr qint64 kIndiceUnicoDuplicado = 2601;
constexpr qint64 kClaveForanea = 547;
constexpr qint64 kNoAdmiteNulo = 515;
constexpr qint64 kObjetoInexistente = 208;
constexpr qint64 kColumnaInexistente = 207;
constexpr qint64 kDesbordeAritmetico = 8115;  // arithmetic overflow (a sum past the range)
// The database as a whole refused (the embedded engine's busy, full, read-only, I/O and cannot-open
// results are reported under these numbers too).
constexpr qint64 kBloqueoVencido = 1222;      // another workstation held a lock past the wait
constexpr qint64 kInterbloqueo = 1205;        // chosen as the deadlock's victim
constexpr qint64 kSinEspacio = 1105;          // the database's file has no room left
constexpr qint64 kRegistroLleno = 9002;       // the transaction log is full
constexpr qint64 kSoloLectura = 3906;         // the database is read-only
constexpr qint64 kErrorEntradaSalida = 823;   // a read or write of the file failed
constexpr qint64 kArchivoInaccesible = 5120;  // the database's file cannot be opened
}  // namespace nativo

// A statement and the values bound to its "?" placeholders.
struct SentenciaSql {
    QString sql;
    QVariantList valores;
};

// A set of rows bound as ONE value: the statement reads them as a table through
// `OPENJSON(?) WITH (NAME type '$[k]', ...) AS alias` (the k-th value of each row), on the suite's
// server as written and on the embedded engine through json_each. A whole list travels in one
// statement instead of one per row. Values are adapted as single bound values are (amounts exact,
// dates as ISO text).
//
// A set of IDs alone (`deIds`) travels as a flat array of numbers and is read with the path '$'
// (`OPENJSON(?) WITH (ID BIGINT '$')`): the embedded engine then takes each number as it stands
// instead of parsing a row of one value again.
struct FilasLigadas {
    std::vector<QVariantList> filas;
    std::vector<qint64> ids;  // the flat form; used instead of `filas` when not empty

    static FilasLigadas deIds(std::vector<qint64> ids) {
        FilasLigadas f;
        f.ids = std::move(ids);
        return f;
    }
};

class ClsAccesoDatos;

// A statement prepared once and run many times with new values (loads and saves of whole lists).
// Failures land in the owning connection's error list like those of EjecutarSQL.
class SentenciaPreparada {
  public:
    SentenciaPreparada() = default;
    bool Ejecutar(const QVariantList& valores);
    qint64 filasAfectadas() const;
    // For a prepared SELECT: moves to the next row of the last execution.
    bool Siguiente();
    QVariant Campo(int indice) const;
    // Ends the reading of the last execution (its rows no longer keep the connection busy).
    void Terminar();
    bool valida() const { return consulta_ != nullptr; }

  private:
    friend class ClsAccesoDatos;
    SentenciaPreparada(ClsAccesoDatos* datos, std::shared_ptr<QSqlQuery> q)
        : datos_(datos), consulta_(std::move(q)), pendiente_(std::make_shared<ResultadoPendiente>()) {}
    ClsAccesoDatos* datos_ = nullptr;
    std::shared_ptr<QSqlQuery> consulta_;
    std::shared_ptr<ResultadoPendiente> pendiente_;  // shared by the copies of one statement
};

// The data-access component: one connection to the suite's database, on the embedded engine
// (server "sqlite", the database name being the file) or through ODBC. Statements are written in
// the SQL Server dialect and adapted to the connected engine. Values always travel bound.
class ClsAccesoDatos {
  public:
    enum class Dialecto { SqlServer, Sqlite };

    ClsAccesoDatos();
    ~ClsAccesoDatos();
    ClsAccesoDatos(const ClsAccesoDatos&) = delete;
    ClsAccesoDatos& operator=(const ClsAccesoDatos&) = delete;

    // Connection properties.
    QString NombreServidor;
    QString NombreBase;
    QString UsuarioConexion;
    QString ClaveConexion;
    // ODBC driver name for SQL Server (FreeTDS on Debian); from the settings.
    QString ControladorOdbc = QStringLiteral("FreeTDS");
    // Table-name prefix that replaces "@ADMIN_" in statements.
    QString PrefijoAdmin;
    // On the embedded engine: create (with the schema) a database file that does not exist yet.
    bool CrearSiFalta = true;

    // "SQLite" or "ODBC"; never contains "oracle": that provider is not available here.
    QString Plataforma() const;
    Dialecto dialecto() const { return dialecto_; }
    // True when the connected database takes no writes (a read-only file on the embedded engine,
    // a database set READ_ONLY on the suite's server). Adds nothing to the error list.
    bool BaseSoloLectura() const;

    static bool esServidorEmbebido(const QString& servidor);
    // The embedded database file for a database name: absolute, or relative to the data folder.
    static QString archivoEmbebido(const QString& nombreBase);

    // Connects from the properties. The outcome is read through EstaConectado; a failure leaves
    // its reason in the error list.
    bool Conectar();
    // Connects with an ODBC connection text; `dialecto` says how statements are adapted.
    bool ConectarOdbc(const QString& cadena, Dialecto dialecto);
    bool EstaConectado() const;
    void Desconectar();

    void FijarTiempoEspera(int segundos);
    int TiempoEspera() const { return tiempoEspera_; }
    // Read-uncommitted isolation on SQL Server; the embedded engine needs nothing.
    void FijarLecturaNoConfirmada();
    void FijarBasePorDefecto(const QString& base);

    // Runs one statement with its bound values, or (without values) a whole batch separated by
    // ";": every statement runs in order and every failure is added to the error list. Returns
    // true when the list stayed empty.
    bool EjecutarSQL(const QString& sentencia, const QVariantList& valores = {},
                     qint64* filasAfectadas = nullptr);
    // A batch of statements each with its own values, under the same rules.
    bool EjecutarLote(const QList<SentenciaSql>& lote);
    // An INSERT that returns the identity of the new row (nothing when it failed).
    std::optional<qint64> InsertarConId(const QString& insert, const QVariantList& valores,
                                        const QString& columnaId = QStringLiteral("ID"));

    const QList<ErrorBase>& Errores() const { return errores_; }
    void LimpiarErrores() { errores_.clear(); }

    // Opens a forward-only read. A statement the engine refuses raises ErrorTrelvada.
    Recordset AbrirConsulta(const QString& sentencia, const QVariantList& valores = {});
    // The same read, read whole before it returns (the client-side cursor): the connection is free
    // while its rows are used. For lookups whose rows are walked while other statements run.
    Recordset AbrirConsultaLeida(const QString& sentencia, const QVariantList& valores = {});
    static void CerrarRecordset(Recordset& rs) { rs.Cerrar(); }

    SentenciaPreparada Preparar(const QString& sentencia);

    // True when a row of `tabla` has `valorClave` in `columnaClave` and meets `condicion`
    // (a fixed condition of the code with its own bound values).
    bool BuscarRegistro(const QString& tabla, const QVariant& valorClave, const QString& columnaClave,
                        const QString& condicion = {}, const QVariantList& valoresCondicion = {});
    // The result column of the first matching row; an invalid QVariant when there is none.
    QVariant ValorCampo(const QString& tabla, const QVariant& valorClave, const QString& columnaResultado,
                        const QString& columnaClave, const QString& condicion = {},
                        const QVariantList& valoresCondicion = {});

    // The literal of a value for a statement: marker '\'' a quoted text with quotes doubled,
    // '@' a bare number (anything that is not a number gives NULL). An amount (a Moneda variant)
    // is written as the server's exact money constant ("$1234.5678", "-$0.0001"); the embedded
    // engine's adaptation (ConvertirSQL) turns it into its own literal, the integer of
    // ten-thousandths, so a statement text carries the amount exactly to either engine.
    static QString ValorSQL(const QVariant& valor, QChar marcador);

    // How this connection stores amounts: true when a Moneda is bound and read as an integer of
    // ten-thousandths (the embedded schema, reached through QSQLITE or through the SQLite ODBC
    // driver, which ConectarOdbc opens with its 64-bit integer option), false when it travels as an exact
    // decimal text (SQL Server through ODBC, whose money and decimal columns also come back as text). Decided
    // when the connection opens, from the dialect it is opened with.
    bool importesEnteros() const { return dialecto_ == Dialecto::Sqlite; }

    // Strict mode: a statement run while a result set of this connection still has rows to give
    // raises ErrorTrelvada (the suite's server refuses it: "connection is busy"). Every new
    // connection takes the process default; the tests turn it on.
    bool Estricto = EstrictoPorDefecto();
    static bool EstrictoPorDefecto();
    static void FijarEstrictoPorDefecto(bool estricto);
    // Raises ErrorTrelvada in strict mode while a result set is pending; `sentencia` names what
    // was about to run. Transactions call it before they begin, commit or roll back.
    void exigirSinResultadoPendiente(const QString& sentencia) const;
    int resultadosPendientes() const { return *abiertos_; }
    // Statements sent to the engine since the connection object was made (each execution of a
    // prepared statement counts; the engine's own set-up does not): what an operation costs in
    // round trips on the suite's server.
    qint64 sentenciasEnviadas() const { return enviadas_; }

    // Transactions (through `Transaccion`): only the outermost one begins and ends.
    bool enTransaccion() const { return profundidad_ > 0; }

    // A check run first inside every outermost transaction while one is set: its statements run in
    // that transaction, and what it raises refuses the transaction (rolled back, the error passed
    // on to the code that began it). A command that writes sets one for as long as it runs
    // (GuardiaTransacciones), so that each of its writes is decided by the statement that writes.
    using Guardia = std::function<void()>;

    // The statement adapted to the connected engine.
    QString ConvertirSQL(const QString& sentencia) const;

    QSqlDatabase base() const;

  private:
    friend class SentenciaPreparada;
    friend class Transaccion;
    // How the embedded file is opened: for writing, for viewing, or for viewing with nothing made
    // beside it (a folder that takes no new file).
    enum class Apertura { Escritura, Consulta, Inmutable };
    bool abrirEmbebida(const QString& archivo, Apertura apertura, QString& fallo);
    bool aceptaEscrituras();
    bool abrir(QSqlDatabase db);
    void prepararSqlite();
    // Tells BasesAbiertas the file of an embedded database just opened.
    void registrarArchivo();
    bool ejecutarUna(const QString& sql, const QVariantList& valores, qint64* filas);
    std::unique_ptr<QSqlQuery> ejecutarLectura(const QString& sentencia, const QVariantList& valores);
    void registrarError(const QSqlError& e);
    QVariantList adaptarValores(const QVariantList& valores) const;
    QVariant adaptarValor(const QVariant& valor) const;
    QString textoJson(const FilasLigadas& filas) const;
    void agregarJsonAdaptado(QString& json, const QVariant& valor) const;
    void exigirConexion() const;

    QString nombreConexion_;
    Dialecto dialecto_ = Dialecto::SqlServer;
    int tiempoEspera_ = 90;
    QList<ErrorBase> errores_;
    mutable QHash<QString, QString> convertidas_;
    std::shared_ptr<int> abiertos_ = std::make_shared<int>(0);  // pending result sets
    qint64 enviadas_ = 0;
    QString ultimaLectura_;    // the last result set opened (named when strict mode refuses)
    int profundidad_ = 0;      // open `Transaccion` objects
    bool paraAnular_ = false;  // an inner one was abandoned: the outermost rolls back
    Guardia guardia_;          // run first in each outermost transaction; empty: none
    friend class GuardiaTransacciones;
};

// Sets the connection's guard for the scope's life and puts the one before it back at its end. An
// empty guard suspends the one set (a write that must pass whatever the command's guard says).
class GuardiaTransacciones {
  public:
    GuardiaTransacciones(ClsAccesoDatos& datos, ClsAccesoDatos::Guardia guardia);
    ~GuardiaTransacciones();
    GuardiaTransacciones(const GuardiaTransacciones&) = delete;
    // The guard this scope replaced.
    const ClsAccesoDatos::Guardia& anterior() const { return anterior_; }
    GuardiaTransacciones& operator=(const GuardiaTransacciones&) = delete;

  private:
    ClsAccesoDatos& datos_;
    ClsAccesoDatos::Guardia anterior_;
};

// One transaction of a connection, as a scope. One nested in another joins it: only the outermost
// begins and commits; an inner one left without `confirmar()` makes the outermost roll back.
// Leaving the scope without `confirmar()` rolls back.
class Transaccion {
  public:
    // `Escritura` takes the embedded engine's write lock when it begins (BEGIN IMMEDIATE), waiting
    // its turn behind other workstations, so that what it reads stays current until its commit; the
    // suite's server locks by the hints of each read instead. A nested one joins the outer as it is.
    enum class Inicio { Diferida, Escritura };
    // Begins (or joins); raises ErrorTrelvada when the engine refuses to begin. The outermost then
    // runs the connection's guard, if one is set: what the guard raises is raised from here, the
    // transaction rolled back.
    explicit Transaccion(ClsAccesoDatos& datos, Inicio inicio = Inicio::Diferida);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    // Ends this scope's part. The outermost commits and returns whether the commit held: a failed
    // commit is rolled back and its reason left in the connection's error list. An inner one
    // returns true.
    bool confirmar();
    // Rolls back now (the outermost) or marks the outermost for rollback (an inner one).
    void anular();

  private:
    ClsAccesoDatos& datos_;
    bool exterior_ = false;
    bool terminada_ = false;
};

}  // namespace trelvada

Q_DECLARE_METATYPE(trelvada::FilasLigadas)
