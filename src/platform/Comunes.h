#pragma once

#include <QString>

namespace trelvada {
class ClsAccesoDatos;
struct ErrorBase;
}  // namespace trelvada

namespace trelvada::comun {

// The date as lists, boxes and messages show it.
inline const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

// Texts equal in any case.
bool igual(const QString& a, const QString& b);
bool igual(const QString& a, const char* b);
namespace recortado {
// The same after trimming `a`: for values read from the database or typed in a box.
bool igual(const QString& a, const char* b);
}  // namespace recortado

// The number with at least two digits ("05").
QString dosDigitos(int n);

// Raises error kIdentificador, raised by `origen`, unless `nombre` is a plain table or column name
// (sql::esIdentificador): names placed into statements by the code are checked with it.
void exigirNombre(const QString& nombre, const QString& origen = QStringLiteral("Trelvada"));

// The title of messages that carry the application's own title.
QString TituloAplicacion();

// The first entry of the connection's error list (a described one when the list is empty).
ErrorBase PrimerError(const ClsAccesoDatos& datos);

}  // namespace trelvada::comun
