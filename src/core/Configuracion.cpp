/*
 * Reads and writes the key and value entries of the configuration table. Cfg, CfgVarias and
 * GrabaDfg use the session's main connection and its configurable table name; CfgKX and GrabaCfgKX
 * use the `estadisticas` connection and a fixed table. Single reads share leerEntrada and writes
 * share grabarEntrada, which take the group condition as a pointer, null meaning lookup by key
 * alone. Read errors go to the operator through InformaError, whereas write errors are only logged
 * and returned as false. Readers must tell two results apart: a single blank means there is no
 * such entry, an empty text can mean that the read failed.
 */
#include "core/Configuracion.h"

#include "core/InformaError.h"
#include "core/Mensajes.h"
#include "platform/DialectoServidor.h"
#include "platform/FallaBase.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "platform/SqlTexto.h"

namespace trelvada::core {

namespace {

// Serves as the default for the session's table name and as the only table of the `estadisticas`
// connection.
const QString kTablaFija = QStringLiteral("TA_CONFIGURACION");

// Entries of this group are searched by key alone, so they are found whatever group their row
// carries.
bool esGrupoDatos(const QString& grupo) {
    return grupo.compare(kGrupoDatos, Qt::CaseInsensitive) == 0;
}

// The table name goes into the statement as text, where it cannot be a bound parameter, so
// anything that is not a plain identifier raises an error before a statement is built.
void exigirTabla(const QString& tabla) {
    if (!sql::esIdentificador(tabla))
        throw ErrorTrelvada(errores::kIdentificador, trelvada::mensajes::nombreDeTablaNoValido(tabla),
                            QStringLiteral("Trelvada"));
}

// The read shared by Cfg and CfgKX. `grupo` null: no group condition.
QString leerEntrada(Sesion& sesion, ClsAccesoDatos& datos, const QString& tabla, const QString& clave,
                    const QString* grupo, QString* valorAux, const QString& rutina, bool reintentaConCuatro) {
    QString resultado;
    QString sentencia;
    QVariantList valores;
    Recordset rs;

    // The same dialog offers Retry in both cases, but only CfgKX really repeats the step; for Cfg
    // the answer counts as an abort.
    const auto preguntar = [&](const ErrorInfo& e) {
        const int r = InformaError(sesion.dialogos, sesion.reloj, e,
                                   estilo::kAnularReintentarIgnorar | estilo::kCritico, rutina);
        return (r == respuesta::kReintentar && !reintentaConCuatro) ? respuesta::kAnular : r;
    };

    const bool completa = ejecutarPasos(
        {[&] {
             // The first step only prepares the statement, so a repeated opening starts from the
             // same text and values.
             exigirTabla(tabla);
             const QString claveLimpia = clave.trimmed();
             sentencia =
                 QStringLiteral("SELECT VALOR, valoraux FROM %1 with(nolock) WHERE CLAVE = ?").arg(tabla);
             valores = {claveLimpia};
             if (grupo) {
                 sentencia += QStringLiteral(" AND GRUPO = ?");
                 valores.append(*grupo);
             }
             // These two keys have always been looked up with the whole statement in capitals.
             if (claveLimpia.compare(QLatin1String("[FECHA HASTA]"), Qt::CaseInsensitive) == 0 ||
                 claveLimpia.compare(QLatin1String("[FECHA DESDE]"), Qt::CaseInsensitive) == 0) {
                 // Capitals reach the table name, the key and the group alike; the placeholders
                 // are not affected.
                 sentencia = sentencia.toUpper();
                 for (QVariant& v : valores) v = v.toString().toUpper();
             }
         },
         [&] { rs = datos.AbrirConsultaLeida(sentencia, valores); },
         [&] {
             // After an ignored opening error the steps go on with a set that is not open. Raising
             // here asks the operator again instead of reading fields from it.
             if (!rs.abierto())
                 throw ErrorTrelvada(errores::kSinConexion, mensajes::kConsultaNoAbierta,
                                     QStringLiteral("Trelvada"));
             if (!rs.Eof()) {
                 resultado = ClsUtilidades::ValorNulo(rs.Campo(0));
                 if (valorAux) *valorAux = ClsUtilidades::ValorNulo(rs.Campo(1));
             } else {
                 // One blank, not an empty text, marks an absent entry; callers that test the
                 // value have to trim it first.
                 resultado = QStringLiteral(" ");
                 if (valorAux) valorAux->clear();
             }
         },
         [&] { rs.Cerrar(); },
         [&] {
             // Applies to an absent THEME and to one stored blank, so that a completed read gives
             // a usable value.
             if (clave.compare(QLatin1String("THEME"), Qt::CaseInsensitive) == 0 &&
                 resultado.trimmed().isEmpty())
                 resultado = QStringLiteral("1");
         }},
        preguntar);
    // An abort can come before the closing step, hence the second close. The null text returned
    // sets this case apart from the blank of an absent entry.
    if (!completa) {
        rs.Cerrar();
        return QString();
    }
    return resultado;
}

// The write shared by GrabaDfg and GrabaCfgKX. `grupoCondicion` null: looked up by key alone.
bool grabarEntrada(Sesion& sesion, ClsAccesoDatos& datos, const QString& tabla, const QString& clave,
                   const QString& valor, const QString& valorAux, bool politicaNegocio, const QString& grupo,
                   const QString* grupoCondicion, bool recortar, bool recortarAux, bool borrar,
                   const QString& rutina) {
    // Every failure ends here: it is logged under the name of the public routine, no dialog is
    // shown, and the caller gets false.
    const auto fallo = [&](const ErrorInfo& e) {
        RegistrarEnLogErrores(sesion.reloj, e, rutina);
        return false;
    };
    // For a statement that answers false without throwing, the details are fetched from the
    // connection itself.
    const auto falloDeBase = [&] { return fallo(PrimerErrorDeLaBase(datos, QStringLiteral("Trelvada"))); };
    try {
        exigirTabla(tabla);
        // Keys are stored trimmed and in capitals: " Theme " is written as "THEME".
        const QString claveGuardada = clave.trimmed().toUpper();
        QString condicion = QStringLiteral("CLAVE = ?");
        QVariantList valoresCondicion{claveGuardada};
        if (grupoCondicion) {
            condicion += QStringLiteral(" AND GRUPO = ?");
            valoresCondicion.append(*grupoCondicion);
        }
        // Decides between insert and update, and whether there is anything to delete. The inner
        // block ends the Recordset's life before the same connection is used for writing.
        bool existe = false;
        {
            Recordset rs = datos.AbrirConsultaLeida(
                QStringLiteral("SELECT TOP 1 CLAVE FROM %1 with(nolock) WHERE %2").arg(tabla, condicion),
                valoresCondicion);
            existe = !rs.Eof();
        }
        // Several rows may share a key: only the first one the database returns is touched.
        const sql::DialectoServidor dialecto(datos);

        if (borrar) {
            // Deleting an entry that does not exist counts as success.
            if (!existe) return true;
            return datos.EjecutarSQL(dialecto.borrarPrimeraFila(tabla, condicion), valoresCondicion) ||
                   falloDeBase();
        }

        // Never Null: an empty value is stored as an empty text.
        QString valorGuardado = recortar ? valor.trimmed() : valor;
        if (valorGuardado.isNull()) valorGuardado = QLatin1String("");
        // An empty `valorAux` means "leave the column alone": an update keeps the stored valoraux.
        // The test is made before trimming, so a text of blanks counts as given and, with
        // `recortarAux`, stores an empty one.
        const bool conAux = !valorAux.isEmpty();
        const QString auxGuardado = recortarAux ? valorAux.trimmed() : valorAux;

        if (!existe) {
            QString columnas = QStringLiteral("Grupo, Clave, Valor, PoliticaNegocio");
            QString marcas = QStringLiteral("?, ?, ?, ?");
            QVariantList valores{grupo, claveGuardada, valorGuardado, politicaNegocio};
            if (conAux) {
                columnas += QStringLiteral(", valoraux");
                marcas += QStringLiteral(", ?");
                valores.append(auxGuardado);
            }
            return datos.EjecutarSQL(
                       QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas, marcas),
                       valores) ||
                   falloDeBase();
        }

        // Grupo is rewritten as well. A row found by key alone takes the group passed in, even if
        // it was stored under another.
        QString asignaciones = QStringLiteral("Grupo = ?, Clave = ?, Valor = ?, PoliticaNegocio = ?");
        QVariantList valores{grupo, claveGuardada, valorGuardado, politicaNegocio};
        if (conAux) {
            asignaciones += QStringLiteral(", valoraux = ?");
            valores.append(auxGuardado);
        }
        // Placeholders are filled by position, so the values of the assignments go first and those
        // of the condition last: with valoraux and a group that makes five plus two, seven in all.
        valores += valoresCondicion;
        return datos.EjecutarSQL(dialecto.actualizarPrimeraFila(tabla, asignaciones, condicion), valores) ||
               falloDeBase();
    } catch (const ErrorTrelvada& e) {
        // Keeps the error's own number and text in the log; the other standard exceptions are
        // recorded under kInesperado.
        return fallo(e.info());
    } catch (const std::exception& e) {
        return fallo({errores::kInesperado, QString::fromLocal8Bit(e.what()), QStringLiteral("Trelvada")});
    }
}

}  // namespace

QString Cfg(Sesion& sesion, const QString& clave, QString* valorAux, const QString& grupo) {
    // Without a connection the answer is an empty text and no dialog appears.
    if (!sesion.datos.EstaConectado()) return QString();
    // The default is written back to the session, so later reads and writes use the same table.
    if (sesion.TablaConfiguracion.trimmed().isEmpty()) sesion.TablaConfiguracion = kTablaFija;
    // A null group pointer drops the group condition; the final false turns Retry into an abort.
    return leerEntrada(sesion, sesion.datos, sesion.TablaConfiguracion, clave,
                       esGrupoDatos(grupo) ? nullptr : &grupo, valorAux, QStringLiteral("Cfg"), false);
}

bool GrabaDfg(Sesion& sesion, const QString& clave, const QString& valor, const QString& valorAux,
              bool politicaNegocio, const QString& grupo, bool recortar, bool borrar) {
    // A write before the first read would otherwise find no table and store nothing.
    if (sesion.TablaConfiguracion.trimmed().isEmpty()) sesion.TablaConfiguracion = kTablaFija;
    // `recortar` governs the value and the auxiliary text together.
    return grabarEntrada(sesion, sesion.datos, sesion.TablaConfiguracion, clave, valor, valorAux,
                         politicaNegocio, grupo, esGrupoDatos(grupo) ? nullptr : &grupo, recortar, recortar,
                         borrar, QStringLiteral("GrabaDfg"));
}

// Reads several keys with one query and returns one entry per key, in the order of `claves`. No
// group condition is applied, as in Cfg for the "DATOS" group.
std::vector<EntradaCfg> CfgVarias(Sesion& sesion, const QStringList& claves) {
    std::vector<EntradaCfg> r(static_cast<size_t>(claves.size()));
    // The entries returned here are empty but as many as the keys, so a caller can still index
    // them by position.
    if (!sesion.datos.EstaConectado() || claves.isEmpty()) return r;
    if (sesion.TablaConfiguracion.trimmed().isEmpty()) sesion.TablaConfiguracion = kTablaFija;
    const QString tabla = sesion.TablaConfiguracion;
    // A key matches as the server compares it: any case, trailing blanks ignored.
    const auto normal = [](const QString& c) { return c.trimmed().toUpper(); };
    // Rows are collected apart from the result, so an abort halfway returns empty entries rather
    // than a partly filled list.
    std::vector<EntradaCfg> leidas(r.size());
    const auto preguntar = [&](const ErrorInfo& e) {
        const int respuesta =
            InformaError(sesion.dialogos, sesion.reloj, e,
                         estilo::kAnularReintentarIgnorar | estilo::kCritico, QStringLiteral("Cfg"));
        // Retry counts as an abort, as it does in Cfg.
        return respuesta == respuesta::kReintentar ? respuesta::kAnular : respuesta;
    };
    Recordset rs;
    const bool completa = ejecutarPasos(
        {[&] {
             // Builds one placeholder per key: three keys give "IN (?, ?, ?)".
             exigirTabla(tabla);
             QStringList marcas;
             QVariantList valores;
             for (const QString& c : claves) {
                 marcas << QStringLiteral("?");
                 valores << c.trimmed();
             }
             rs = sesion.datos.AbrirConsultaLeida(
                 QStringLiteral("SELECT CLAVE, VALOR, valoraux FROM %1 with(nolock) WHERE CLAVE IN (%2)")
                     .arg(tabla, marcas.join(QStringLiteral(", "))),
                 valores);
         },
         [&] {
             if (!rs.abierto())
                 throw ErrorTrelvada(errores::kSinConexion, mensajes::kConsultaNoAbierta,
                                     QStringLiteral("Trelvada"));
             // Marks by position which keys already have their row, since an empty stored value
             // could not be told from a missing one.
             std::vector<char> halladas(r.size(), 0);
             for (; !rs.Eof(); rs.MoveNext()) {
                 const QString clave = normal(ClsUtilidades::ValorNulo(rs.Campo(0)));
                 // The first row the database returns for a key is the one Cfg reads.
                 for (size_t i = 0; i < r.size(); ++i) {
                     // The loop does not stop at the first match: a key asked for twice fills both
                     // positions from the same row, and later rows with that key are passed over.
                     if (halladas[i] || normal(claves[static_cast<qsizetype>(i)]) != clave) continue;
                     halladas[i] = 1;
                     leidas[i] = {ClsUtilidades::ValorNulo(rs.Campo(1)),
                                  ClsUtilidades::ValorNulo(rs.Campo(2))};
                 }
             }
             for (size_t i = 0; i < r.size(); ++i) {
                 // Follows the convention of Cfg: a blank for an absent key, and below it "1" for
                 // a blank THEME.
                 if (!halladas[i]) leidas[i].valor = QStringLiteral(" ");
                 if (claves[static_cast<qsizetype>(i)].trimmed().compare(QLatin1String("THEME"),
                                                                         Qt::CaseInsensitive) == 0 &&
                     leidas[i].valor.trimmed().isEmpty())
                     leidas[i].valor = QStringLiteral("1");
             }
         },
         [&] { rs.Cerrar(); }},
        preguntar);
    // Needed after an abort, when the closing step may not have run.
    rs.Cerrar();
    if (completa) r = std::move(leidas);
    return r;
}

// Always searches by key alone and, unlike Cfg, lets the operator repeat a failed step.
QString CfgKX(Sesion& sesion, const QString& clave, QString* valorAux) {
    return leerEntrada(sesion, sesion.estadisticas, kTablaFija, clave, nullptr, valorAux,
                       QStringLiteral("CfgKX"), true);
}

bool GrabaCfgKX(Sesion& sesion, const QString& clave, const QString& valor, const QString& valorAux,
                bool politicaNegocio, const QString& grupo, bool recortar) {
    // The group is stored but takes no part in finding the row. The auxiliary text is always
    // trimmed, and deletion is not offered.
    return grabarEntrada(sesion, sesion.estadisticas, kTablaFija, clave, valor, valorAux, politicaNegocio,
                         grupo, nullptr, recortar, true, false, QStringLiteral("GrabaCfgKX"));
}

}  // namespace trelvada::core
