#pragma once

#include <QFileDialog>
#include <memory>

namespace trelvada {

// The program's file dialog (Qt's own widgets, never the desktop's). It names the type of what it
// lists by the file name alone and draws plain file and folder icons: reading a file's content to
// tell its type opens and closes it, and closing any descriptor of a file drops every POSIX lock
// the process holds on it, the embedded database's locks on its file, journal and shared memory
// among them; another process could then take the database as unused and delete its journal.
std::unique_ptr<QFileDialog> crearDialogoArchivo(QWidget* padre, const QString& titulo,
                                                 const QString& carpeta, const QString& filtro,
                                                 QFileDialog::AcceptMode modo);

}  // namespace trelvada
