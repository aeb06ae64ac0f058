/*
 * Writes a desktop launcher that starts this program with a connection string as its single
 * argument. Crear drives the rest: it finds the folder and the title, builds the text through
 * Argumentos, LineaExec and Contenido, and writes it only where no file of that name exists.
 * Escaping happens in two layers whose order matters, first the quoting of each argument and then
 * the string escapes of the file format. The one piece of shared state is the folder override,
 * which lasts for the whole process.
 */
#include "session/AccesoDirecto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/Sesion.h"
#include "platform/Dialogos.h"
#include "session/Mensajes.h"

namespace trelvada::sesion {

namespace {

// An empty string means that no override is set. The static inside the function is built at first
// use, so it does not depend on the initialisation order of other files.
QString& escritorioFijado() {
    static QString s;
    return s;
}

// The escapes of a Desktop Entry string value.
QString escaparValor(const QString& v) {
    QString r;
    r.reserve(v.size());
    for (const QChar c : v) {
        switch (c.unicode()) {
            case '\\':
                r += QLatin1String("\\\\");
                break;
            case '\n':
                r += QLatin1String("\\n");
                break;
            case '\r':
                r += QLatin1String("\\r");
                break;
            case '\t':
                r += QLatin1String("\\t");
                break;
            default:
                r += c;
        }
    }
    return r;
}

}  // namespace

QString AccesoDirecto::carpetaEscritorio() {
    if (!escritorioFijado().isEmpty()) return escritorioFijado();
    QString c = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Used when the platform reports no desktop location.
    if (c.isEmpty()) c = QDir::home().filePath(QStringLiteral("Desktop"));
    return c;
}

// An empty folder removes the override and brings back the system's own location.
void AccesoDirecto::fijarCarpetaEscritorio(const QString& carpeta) {
    escritorioFijado() = carpeta;
}

// The result contains spaces and semicolons; it stays one argument only because LineaExec quotes
// it.
QString AccesoDirecto::Argumentos(const QString& servidor, const QString& base, const QString& usuario) {
    return QStringLiteral(" ; @server=") + servidor + QStringLiteral("; @dbname=") + base +
           QStringLiteral("; @usuario=") + usuario +
           QStringLiteral("; @Password=; @ParametroAdicional=; velk@ ; @UsuarioLogeado = ; @Caja=;");
}

QString AccesoDirecto::CitarArgumento(const QString& argumento) {
    QString r = QStringLiteral("\"");
    for (const QChar c : argumento) {
        // These four characters keep a special meaning inside double quotes, so each gets a
        // backslash: a$b becomes "a\$b".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        r += c;
    }
    r += QLatin1Char('"');
    return r;
}

// Both layers traced: the argument a$b is quoted to "a\$b", and the string escapes then double the
// backslash, giving "a\\$b". A reader undoes them in reverse. The percent sign is doubled last, so
// 50% ends as 50%%.
QString AccesoDirecto::LineaExec(const QString& programa, const QStringList& argumentos) {
    QStringList partes{CitarArgumento(programa)};
    for (const QString& a : argumentos) partes.append(CitarArgumento(a));
    // Quoting comes first, then the string escapes; "%" would start a field code.
    return escaparValor(partes.join(QLatin1Char(' '))).replace(QLatin1Char('%'), QLatin1String("%%"));
}

QString AccesoDirecto::Contenido(const QString& titulo, const QString& programa,
                                 const QStringList& argumentos) {
    // One arg() call with three values fills the places in a single pass; chained calls would take
    // a "%2" inside the title for a place of their own. Icon takes the bare path with string
    // escapes only, since the quoting belongs to Exec.
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Version=1.0\n"
               "Name=%1\n"
               "Exec=%2\n"
               "Icon=%3\n"
               "Terminal=false\n")
        .arg(escaparValor(titulo), LineaExec(programa, argumentos), escaparValor(programa));
}

bool AccesoDirecto::Crear(core::Sesion& sesion, const QString& servidor, const QString& base,
                          const QString& usuario) {
    // Shows the error and yields false, so each failure below can report and leave in one return.
    auto fallo = [&](const QString& descripcion) {
        sesion.dialogos.mensaje(mensajes::seProdujoError(descripcion), estilo::kCritico,
                                mensajes::kTituloError);
        return false;
    };

    const QString carpeta = carpetaEscritorio();
    const QString programa = QCoreApplication::applicationFilePath();
    QString titulo = QCoreApplication::applicationName().trimmed();
    // An application without a name lends the executable's: the title is also the file name and
    // must not be empty.
    if (titulo.isEmpty()) titulo = QFileInfo(programa).completeBaseName();
    const QString archivo = QDir(carpeta).filePath(titulo + QStringLiteral(".desktop"));

    // A shortcut already there is an expected outcome and gets an information box; the open below
    // would refuse it too, but as an error.
    if (QFileInfo::exists(archivo)) {
        sesion.dialogos.mensaje(mensajes::kAccesoDirectoExiste, estilo::kInformacion,
                                mensajes::kTituloAccesoDirecto);
        return false;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(carpeta)) return fallo(mensajes::noSePuedeCrearCarpeta(carpeta));

    // Encoded beforehand so that the check after writing compares bytes with bytes; accented
    // letters take more than one.
    const QByteArray contenido = Contenido(titulo, programa, {Argumentos(servidor, base, usuario)}).toUtf8();
    QFile f(archivo);
    // NewOnly: an existing shortcut is never overwritten, even one that appeared meanwhile.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return fallo(f.errorString());
    if (f.write(contenido) != contenido.size()) {
        // The text is taken first because close() and remove() can reset it. The partial file has
        // to go, or the next attempt would report it as an existing shortcut.
        const QString e = f.errorString();
        f.close();
        f.remove();
        return fallo(e);
    }
    f.close();
    // Desktops start only launchers that are marked executable.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    sesion.dialogos.mensaje(mensajes::kAccesoDirectoCreado, estilo::kInformacion,
                            mensajes::kTituloAccesoDirecto);
    return true;
}

}  // namespace trelvada::sesion
