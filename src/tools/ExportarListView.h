#pragma once

#include <QString>
#include <array>

#include "tools/ListaVista.h"

namespace trelvada {
class Escritorio;
class Dialogos;
class Reloj;
}  // namespace trelvada
namespace trelvada::sesion {
class Dll_Display;
}

namespace trelvada::herramientas {

struct OpcionesExportacion {
    bool soloMarcadas = false;
    std::array<int, 3> columnasFecha{-1, -1, -1};  // sheet columns (from 1) formatted as dates first
};

// Copies the rows of a list into a new .xlsx workbook (header row 1, rows from row 3), saved in
// `carpeta` and opened with the desktop's spreadsheet program. Amounts go as numbers "#,##0.00"
// (negative, zero and positive alike; an amount a spreadsheet number cannot hold exactly, past
// fifteen digits, goes as its exact text), dates as dates, everything else as its shown text,
// trimmed; columns not wider than 50 twips are left out. Values come from the list's cells as
// values, never read back from their texts. Returns the file written, or an empty text when it
// could not be written; either failure, writing or opening, tells the person the file's path.
QString ExportarListView(const ListaVista& lista, const OpcionesExportacion& opciones,
                         sesion::Dll_Display& aviso, Escritorio& escritorio, Dialogos& dialogos,
                         const Reloj& reloj, const QString& carpeta);

}  // namespace trelvada::herramientas
