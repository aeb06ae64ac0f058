#pragma once

#include <QString>
#include <QVariantList>

#include "platform/Dialogos.h"
#include "tools/ConsultasKxd.h"

namespace trelvada::herramientas {

// The columns a lookup over a table shows and returns, by the table's name.
struct DescriptorTabla {
    QString Table;
    QString DescCol;
    QString KeyCol;
    QString ExtraCol;
};

// Applies the fixed descriptor list of the suite's master and reference tables: the description,
// key and extra columns of the named table (compared without regard to case). TA_COMPROBANTES and
// V_TA_Cpte are read from VT_TA_Cpte. A name no rule knows keeps the caller's columns.
void AplicarDescriptor(DescriptorTabla& d);

// The generic lookup of a box whose Tag names a table: applies the descriptor, then shows the pick
// list over "select DescCol,KeyCol from Table Where" and returns the chosen key in `KeyCol` (and,
// when a query-definition file exists, the chosen row's extra column in `ExtraCol`); both become
// empty when nothing was chosen. A list the database refused (it says so itself) leaves the four
// arguments as the caller gave them: the caller asks the dialogs whether it was refused. Without the
// query-definition file the list is shown only when `Mode` is set; otherwise nothing is shown and the
// descriptor's columns are returned.
//
// `Where` is a condition written by the calling code (with its WHERE keyword, or empty); values go
// into it as "?" placeholders bound from `valoresWhere`, never as text. Table and column names
// must be plain names (`[name]` allowed, the description a comma-separated list of them or " * "):
// any other raises ErrorTrelvada (errores::kIdentificador) before anything is shown.
void ConsultaTabla(Dialogos& dialogos, QString& Table, QString& DescCol, QString& KeyCol, QString& ExtraCol,
                   bool Mode, const QString& Where, const QVariantList& valoresWhere = {},
                   const QString& archivoConsultas = ArchivoConsultas());

}  // namespace trelvada::herramientas
