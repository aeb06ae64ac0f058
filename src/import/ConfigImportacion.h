#pragma once

#include <QString>

#include "reconciliation/window/ModeloTrelvada.h"

namespace trelvada::importacion {

// The import settings of the "Configuración" tab: one settings string per account and mode
// ("CONC" + mode + "_CFG" + account) and the script text ("CONC" + mode + "_SQL" + account), both in
// group "DATOS". The script is only stored and read back; nothing runs it.

// The tab packed into the settings string.
QString ArmarConfigImportacion(const conciliacion::ModeloTrelvada& modelo);
// The settings string laid onto the tab (a string too short or malformed leaves the rest as it was).
void AplicarConfigImportacion(conciliacion::ModeloTrelvada& modelo, const QString& valor);

// Reads the account's settings into the tab; every failure is passed over.
void LeerConfigImportacion(conciliacion::ModeloTrelvada& modelo);
// "&Guardar Configuración": stores the tab and the script, confirms, and shows the lists' tab.
void cmdGrabaCfg_Click(conciliacion::ModeloTrelvada& modelo);

// Click rules of the tab's controls: each sets the control and runs its rule.
void chkCampos_Click(conciliacion::ModeloTrelvada& modelo, int indice, bool marcada);
void OptTipoDatos_Click(conciliacion::ModeloTrelvada& modelo, int indice);
void OptSeparadores_Click(conciliacion::ModeloTrelvada& modelo, int indice);
void ChkOtroSeparador_Click(conciliacion::ModeloTrelvada& modelo, bool marcada);
void chkExcel_Click(conciliacion::ModeloTrelvada& modelo, bool marcada);
void ChkDatanet_Click(conciliacion::ModeloTrelvada& modelo, bool marcada);

// The caption of the delimited-file option, kept with the window's labels.
inline const QString kEtiquetaOptDelimitado = QStringLiteral("OptTipoDatos(0)");
// The DataFields of the width boxes in the order of the settings string.
inline const QString kCamposAncho[6] = {QStringLiteral("FechaM"),   QStringLiteral("VencimientoM"),
                                        QStringLiteral("TcM"),      QStringLiteral("ComprobanteM"),
                                        QStringLiteral("ImporteM"), QStringLiteral("ConceptoM")};
inline const QString kCampoSeparador = QStringLiteral("SEPARADOR");

}  // namespace trelvada::importacion
