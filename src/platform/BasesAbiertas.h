#pragma once

#include <QString>
#include <optional>

namespace trelvada::BasesAbiertas {

// The files of the embedded databases this process has open. Opening any of them (or its -wal,
// -shm or -journal) through another handle and closing it drops the engine's file locks, which
// another workstation then takes for gone: it deletes the log under the open connection and
// committed work is lost. Whatever reads a file a person names asks here first, before opening it.

// A connection (`dueno`) has `archivo` open; a later call for the same owner replaces it.
void Registrar(const void* dueno, const QString& archivo);
void Quitar(const void* dueno);

// The open database `ruta` is, or belongs to as its -wal, -shm or -journal (the same device and
// inode, whatever path or link names it); nothing when it is none of them. Only stats the files.
std::optional<QString> BaseDe(const QString& ruta);

}  // namespace trelvada::BasesAbiertas
