#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace trelvada::sesion {

// The keys of the parameter string, read into plain values.
struct ValoresParametros {
    QString parametroAdicional;
    QString menu;
    QString servidor;
    QString base;
    QString usuario;         // @Usuario
    QString usuarioLogeado;  // @UsuarioLogeado, or @Usuario when missing or blank
    QString password;
    QString caja = QStringLiteral("1");
};

// The parameter string: items "key = value" ended by ";". A key counts only at the start of an item
// (the text's start or after a ";", blanks allowed) and must be followed by blanks and "="; keys are
// compared without regard to case, the first occurrence wins. The value runs to the next ";" (or the
// end) and is trimmed; only the "=" after the key is removed, so a value may hold "=". Nothing when
// the key is not in the text.
std::optional<QString> LeerParametro(const QString& texto, const QString& clave);
ValoresParametros AnalizarParametros(const QString& texto);

// The parameter string from the process's arguments, joined by blanks. The suite's menu passes
// the program's name first ("trelvada Trelvada \"@Server=...\""): a leading argument that holds
// no "=" is that name and is left out.
QString ParametrosDeArgumentos(const QStringList& argumentos);

// The host of a server text: after its first "/" (protocol), before the ":" of the port.
QString HostServidor(const QString& servidor);

// The parameter string handed to sibling programs, in the form their readers expect.
QString ArmarParametros(const QString& servidor, const QString& base, const QString& usuario,
                        const QString& password, const QString& parametroAdicional, const QString& caja);

}  // namespace trelvada::sesion
