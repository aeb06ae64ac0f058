#pragma once

#include <QString>

namespace trelvada::conciliacion {

// Names of the window's controls other than the text boxes, as the model addresses them.
namespace ctl {
// Hidden command buttons behind the second toolbar (their enabled state gates its commands).
inline const QString cmdFinalizar = QStringLiteral("cmdFinalizar");
inline const QString cmdImportar = QStringLiteral("cmdImportar");
inline const QString cmdComparar = QStringLiteral("cmdComparar");
inline const QString CmdManual = QStringLiteral("CmdManual");
inline const QString CmdBorrarManual = QStringLiteral("CmdBorrarManual");
inline const QString CmdCargar = QStringLiteral("CmdCargar");
inline const QString cmdFind = QStringLiteral("cmdFind");
// Visible buttons and check boxes.
inline const QString CmdEjecutar = QStringLiteral("CmdEjecutar");    // "&Cargar >>>"
inline const QString CmdConciliar = QStringLiteral("CmdConciliar");  // "Aplicar"
inline const QString CmdQuitarI = QStringLiteral("CmdQuitarI");
inline const QString CmdQuitarD = QStringLiteral("CmdQuitarD");
inline const QString CmdAsiento = QStringLiteral("CmdAsiento");
inline const QString cmdSelTodoI = QStringLiteral("cmdSelTodoI");
inline const QString cmdSelTodoD = QStringLiteral("cmdSelTodoD");
inline const QString chkMarcaIguales = QStringLiteral("chkMarcaIguales");
inline const QString ChkConciliados = QStringLiteral("ChkConciliados");  // "&Ver Movimientos Conciliados"
inline const QString CmdModificar = QStringLiteral("CmdModificar");
inline const QString CmdCorregirAsiento = QStringLiteral("CmdCorregirAsiento");
inline const QString cmdAccesoCobranzas = QStringLiteral("cmdAccesoCobranzas");
inline const QString CmdVerCuenta = QStringLiteral("CmdVerCuenta");
inline const QString cmdGrabaCfg = QStringLiteral("cmdGrabaCfg");
inline const QString CmdEjecutaScript = QStringLiteral("CmdEjecutaScript");
inline const QString txtScript = QStringLiteral("txtScript");
// Frames and labels shown or hidden by mode, the legend and the progress strip.
inline const QString frmHelp = QStringLiteral("frmHelp");
inline const QString PicImg = QStringLiteral("PicImg");
inline const QString lblTitulo16 = QStringLiteral("lblTitulo(16)");
inline const QString lblTitulo17 = QStringLiteral("lblTitulo(17)");
inline const QString lblTitCfg0 = QStringLiteral("lblTitCfg(0)");
inline const QString lblTitCfg1 = QStringLiteral("lblTitCfg(1)");
inline const QString lblTitCfg2 = QStringLiteral("lblTitCfg(2)");
inline const QString ChkDatanet = QStringLiteral("ChkDatanet");
inline const QString chkExcel = QStringLiteral("chkExcel");
inline const QString frmTipoArchivo = QStringLiteral("frmTipoArchivo");
inline const QString FrmSeparadores = QStringLiteral("FrmSeparadores");
inline const QString Frame2 = QStringLiteral("Frame2");
inline const QString frmAncho = QStringLiteral("frmAncho");
inline const QString frmExcel = QStringLiteral("frmExcel");
// The second tab of SSTab1 (import settings): "enabled" = available.
inline const QString TabConfiguracion = QStringLiteral("SSTab1.Tab(1)");
}  // namespace ctl

}  // namespace trelvada::conciliacion
