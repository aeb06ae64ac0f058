/*
 * Hands documents to QDesktopServices and programs to a detached QProcess; both return whether the
 * launch was accepted.
 */
#include "session/forms/EscritorioSistema.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace trelvada::sesion {

bool EscritorioSistema::abrirDocumento(const QString& ruta) {
    // An existing path becomes a file URL; text naming no file is interpreted like browser input.
    const QUrl url = QFileInfo::exists(ruta) ? QUrl::fromLocalFile(ruta) : QUrl::fromUserInput(ruta);
    return QDesktopServices::openUrl(url);
}

bool EscritorioSistema::iniciarPrograma(const QString& programa, const QStringList& argumentos,
                                        const QString& carpeta) {
    return QProcess::startDetached(programa, argumentos, carpeta);
}

}  // namespace trelvada::sesion
