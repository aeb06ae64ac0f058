/*
 * Checks a user's password against the database and logs the start of a program. ValidaUsuario
 * sets sesion.UsuarioActual, which RegistrarIngreso reads for the log row, so the check belongs
 * before the log; with no current user, the connection's user stands in. Database errors leave
 * ValidaUsuario, while RegistrarIngreso runs its query and its writing inside saltarSiFalla and
 * goes on.
 */
#include "session/Usuarios.h"

#include "core/Sentencias.h"
#include "core/Sesion.h"
#include "core/Transacciones.h"
#include "platform/ClsEquipo.h"
#include "platform/ClsUtilidades.h"
#include "platform/RespuestasError.h"
#include "session/Programa.h"

namespace trelvada::sesion {

namespace {

// Case-insensitive equality whose time does not depend on where the texts differ.
bool igualesSinMayusculas(const QString& a, const QString& b) {
    const QString x = a.toUpper();
    const QString y = b.toUpper();
    const qsizetype n = std::max(x.size(), y.size());
    // A length difference is recorded up front, since a missing character counts as 0 in the loop
    // and would equal a real U+0000. The loop has no early exit and runs to the longer length:
    // "abc" against "ABCD" takes four rounds and is unequal.
    unsigned diferencia = x.size() == y.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const ushort cx = i < x.size() ? x[i].unicode() : 0;
        const ushort cy = i < y.size() ? y[i].unicode() : 0;
        diferencia |= static_cast<unsigned>(cx ^ cy);
    }
    return diferencia == 0;
}

}  // namespace

bool ValidaUsuario(core::Sesion& sesion, const QString& usuario, const QString& password) {
    QString sql = QStringLiteral("SELECT Password FROM TA_USUARIOS with(nolock) WHERE NOMBRE = ? AND ");
    QVariantList valores{usuario.trimmed()};
    // The running program decides which SISTEMA rows count: the executable "Vormak" accepts only
    // its own, any other accepts the two values listed in the else branch.
    if (NombreEjecutable().compare(QLatin1String("Vormak"), Qt::CaseInsensitive) == 0) {
        sql += QStringLiteral("SISTEMA = ?");
        valores << QStringLiteral("Vormak");
    } else {
        sql += QStringLiteral("SISTEMA IN (?, ?)");
        valores << QStringLiteral("kt512rz") << QStringLiteral("VELK");
    }
    Recordset rs = sesion.datos.AbrirConsulta(sql, valores);
    // Without a row, UsuarioActual keeps its former value.
    if (rs.Eof()) return false;
    sesion.UsuarioActual = usuario;
    const QString almacenada = ClsUtilidades::ValorNulo(rs.Campo(0));
    rs.Cerrar();
    const QString clave = ClsUtilidades::Decodificar(almacenada);
    // A stored value that does not decode is no password at all, never the empty one.
    if (clave.isEmpty() && !almacenada.trimmed().isEmpty()) return false;
    return igualesSinMayusculas(clave, password);
}

void RegistrarIngreso(core::Sesion& sesion, const QString& programaPedido) {
    const QString ejecutable = NombreEjecutable();
    const bool esMenu = ejecutable.compare(QLatin1String("kt512rz"), Qt::CaseInsensitive) == 0;
    QString programa = programaPedido.isEmpty() ? ejecutable : programaPedido;
    // This stays in the session after the call, so later code also sees the connection's user as
    // the current one.
    if (sesion.UsuarioActual.isEmpty()) sesion.UsuarioActual = sesion.datos.UsuarioConexion;

    // The access record never stops the start-up: a failing step is passed over.
    QString tarea;
    // The "%" on both sides finds the program name anywhere in Proceso, and only the first row is
    // read. If the query fails, tarea stays empty and the log row can still be written.
    saltarSiFalla([&] {
        const QString sql = core::AdaptarSQL(
            sesion.datos,
            QStringLiteral(
                "SELECT TA_MENU.Nombre FROM TA_TAREAS with(nolock) INNER JOIN TA_MENU with(nolock) "
                "ON TA_TAREAS.TAREA = TA_MENU.Clave WHERE TA_TAREAS.USUARIO = ? AND TA_MENU.Proceso LIKE ?"));
        Recordset rs = sesion.datos.AbrirConsulta(
            // Trailing blanks do not count in the server's comparison; the embedded engine needs them cut.
            sql, {ClsUtilidades::RecortarTexto(sesion.UsuarioActual),
                  QStringLiteral("%") + programa + QStringLiteral("%")});
        if (!rs.Eof()) {
            tarea = ClsUtilidades::ValorNulo(rs.Campo(0));
        } else if (esMenu) {
            tarea = QStringLiteral("Menu Principal");
        } else if (sesion.datos.UsuarioConexion.compare(sesion.datos.NombreBase, Qt::CaseInsensitive) == 0 ||
                   sesion.datos.UsuarioConexion.compare(QLatin1String("SUPERVISOR MORVANE MC"),
                                                        Qt::CaseInsensitive) == 0) {
            // Without a menu row, a connection whose user equals the database name, or the fixed
            // name compared above, gets the executable's name as its task; other users get an
            // empty one.
            tarea = ejecutable;
        } else {
            tarea = QString();
        }
    });
    // A database that takes no writes was said at the start-up; its row is not attempted.
    if (esMenu || sesion.datos.BaseSoloLectura()) return;

    // Shared by the steps below: AgregaCampo collects the fields in the session,
    // ArmaSentenciaScript turns them into a statement in lote, and GActualizarDatoScript runs it.
    // The order matters, as each takes what the one before left.
    QList<SentenciaSql> lote;
    saltarSiFalla([&] {
        const QString ingreso = sesion.reloj.ahora().toString(QStringLiteral("dd/MM/yy HH:mm"));
        core::AgregaCampo(sesion, QStringLiteral("Maquina"), ClsEquipo::NombreEquipo().trimmed().toUpper(),
                          core::tipo::kTexto, true);
        core::AgregaCampo(sesion, QStringLiteral("Usuario"), sesion.UsuarioActual.trimmed().toUpper());
        core::AgregaCampo(sesion, QStringLiteral("Formulario"), programa.trimmed().toUpper());
        core::AgregaCampo(sesion, QStringLiteral("Tarea"), tarea.trimmed().toUpper());
        core::AgregaCampo(sesion, QStringLiteral("Ingreso"), ingreso);
        core::AgregaCampo(sesion, QStringLiteral("NombreUsuario"), sesion.UsuarioActual);
    });
    saltarSiFalla(
        [&] { core::ArmaSentenciaScript(sesion.CamposSQL, lote, QStringLiteral("Control_Acceso")); });
    saltarSiFalla([&] { core::GActualizarDatoScript(sesion, lote); });
}

}  // namespace trelvada::sesion
