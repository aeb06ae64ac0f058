#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/Sesion.h"
#include "tools/ConsultasKxd.h"

namespace trelvada::herramientas {

// The settings the generic search reads: three at every call (`ConsultaArticuloConImagen`,
// `TopConsArt`, `UsaConsultaLIKE`), the rest as the start-up loaded them.
struct AjustesConsultaLike {
    bool conImagen = false;
    QString topConsArt;
    bool usaConsultaLIKE = false;
    bool exigeClaveArticulos = false;
    QString tituloClientes;
    QString tituloProveedores;
    bool mostrarStock = false;
    QString archivo = ArchivoConsultas();
    QString archivoAnchos = ArchivoAnchosConsulta();
};

AjustesConsultaLike LeerAjustesConsultaLike(core::Sesion& sesion);

// What one search shows: a pick list over a statement, a warning alone, or a warning followed by a
// list whose choice is not taken.
struct ConsultaLike {
    enum class Accion { Lista, Aviso, AvisoYLista };
    enum class Rama { General, Destinatarios, Tropa };

    Accion accion = Accion::Lista;
    Rama rama = Rama::General;
    QString sentencia;  // SQL Server dialect; the search pattern is its only parameter value(s)
    QVariantList valores;
    QString columnaClave;
    QStringList columnasExtra;
    QString aviso;
    int estiloAviso = 0;
    QString tituloAviso;
    // The column widths of a definition just appended could not be stored: said before the list.
    QString avisoAnchos;
    // The search text as the routine leaves it (cleared when it was a title setting, blanks turned
    // into "%" by the article search).
    QString texto;
};

// Builds the search over `tabla` without showing anything. Reads the query-definition file (and,
// for a table it lacks, appends the built-in cattle definitions once). Raises ErrorTrelvada when
// the file cannot be read, and when a table or column name of the definition is not a plain name
// or a condition (the file's extra one or `filtro`) is not one (EsCondicionSegura): the search
// never runs without the refused part.
ConsultaLike ArmarConsultaLike(const QString& tabla, const QString& texto, bool porCodigo,
                               const QString& filtro, const AjustesConsultaLike& ajustes);

// `name`, `[name]`, either joined by "." (letters of any language), or "*".
bool EsNombreConsulta(const QString& nombre);
// True when a condition is blank or one boolean expression of the kinds a lookup's condition holds:
// comparisons (=, <>, !=, <, >, <=, >=, !<, !>), [NOT] LIKE, [NOT] IN (values), [NOT] BETWEEN,
// IS [NOT] NULL, joined by AND, OR, NOT and parentheses, over names (plain, not a reserved word of
// the server, or [bracketed], joined by "."), quoted literals ('...', N'...') and numbers with an
// optional sign. Anything else is refused: a second statement, a function, a subquery, a variable,
// a comment.
bool EsCondicionSegura(const QString& condicion);

// The generic LIKE search: builds the search, shows its warning or its pick list and returns the
// chosen key in `resultado` (empty when nothing was chosen; unchanged after a warning, an error, or
// a list whose statement the database refused). Errors go to the error reporter with the label
// "SubConsultaLike": Retry builds again, any other answer leaves. True when the person answered
// the list (chose a row or closed it); false when it ended otherwise and `resultado` is unchanged.
bool SubConsultaLike(core::Sesion& sesion, const QString& tabla, QString& texto, QString& resultado,
                     bool porCodigo, const QString& filtro, QString& dato1, QString& dato2, QString& dato3);
bool SubConsultaLike(core::Sesion& sesion, const QString& tabla, QString& texto, QString& resultado,
                     bool porCodigo = false, const QString& filtro = {});

}  // namespace trelvada::herramientas
