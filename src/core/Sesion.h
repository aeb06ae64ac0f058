#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/ClsAccesoDatos.h"
#include "platform/ClsUtilidades.h"
#include "platform/Dialogos.h"
#include "platform/Entorno.h"
#include "platform/Moneda.h"
#include "platform/Ocupacion.h"

namespace trelvada::core {

// One (column, literal) pair of the statement builders' field list.
struct CampoSQL {
    QString columna;
    QVariant valor;  // bound as is; a null QVariant stores Null
};

// The session: the connections, the services that reach the person and the desktop, and the state
// that the start-up and the settings load fill and every window reads. One object, passed by
// reference, instead of scattered globals.
class Sesion {
  public:
    Sesion(Dialogos& dialogos, Reloj& reloj, Escritorio& escritorio)
        : dialogos(dialogos), reloj(reloj), escritorio(escritorio), util(dialogos) {}
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    // Services.
    Dialogos& dialogos;
    Reloj& reloj;
    Escritorio& escritorio;
    ClsUtilidades util;
    ClsAccesoDatos datos;         // the main connection, shared by every subsystem
    ClsAccesoDatos estadisticas;  // KX_ESTADISTICAS, used at start-up only
    Ocupacion ocupacion;          // held by every command while it runs

    // Parameter string and login.
    QString Servidor;
    QString BaseDatos;
    QString UsuarioActual;
    QString ClaveUsuario;
    QString UsuarioLogeado;
    QString ParametroAdicional;
    QString CajaActual;
    QString Menu;
    QString ParametrosInicio;  // the whole parameter string, passed on to sibling programs
    QString SeccionEquipo;
    QString CadenaODBC;
    int TiempoEsperaComandos = 90;

    // Settings. CargarConfiguracion fills them from group "DATOS" and the user's row; each starts
    // at the value a missing key gives.
    QString TablaConfiguracion;
    QString CantidadDecimales = QStringLiteral(" ");
    quint32 ColorFondo = 0xFFFFFF;
    quint32 ColorLetra = 0;
    QString UNegocioUsuario = QStringLiteral("   1");
    int PeriodoActual = 0;

    bool MostrarStockenConsultas = false;
    QString TituloClientes;
    QString TituloProveedores;
    QString ArchivoTareas;
    bool EXIGECLAVECONSULTALIKEARTICULOS = false;
    bool UsaConsultaLike = false;
    bool SS_CONFIDENCIALIDAD = false;
    bool UsaMultilesMonedas = false;
    bool UsaFacturaProforma = false;
    bool USACCOSTO = false;
    bool USA_STK_STOCK_UDKG = false;
    QString clasepusa;
    QString UNIDADDEMEDIDA_M3;
    QString UNIDADDEMEDIDA_BL;
    QString UNIDADDEMEDIDA_KG;
    bool RazonSocialPorUneg = false;
    bool VALIDACODIGOBARRA = false;
    bool ModuloOrdenDeTrabajo = true;
    bool V_ModificaCPrecio = false;
    bool C_ModificaCPrecio = false;
    bool MADERERA = false;
    QString MAD_TIRAS;
    QString MAD_P2;
    QString MAD_ML;
    QString MAD_M2;
    QString MAD_HOJAS;
    QString MAD_ML_P2;
    QString MAD_M2_P2;
    QString MAD_ML_M2;
    QString CuentaCtroDist;
    Moneda MaxDto;
    Moneda MaxDtoProforma;
    bool PideClave_StockNeg = false;
    bool PideClave_MarkUpBase = false;
    bool PideClave_LimiteCredito = false;
    bool SS_BloqueoActivo = false;
    bool UTILIZARFECHADIA = false;
    bool AsignacionAutomaticaDeLoteING = false;
    bool AsignacionAutomaticaDeLoteINGOP = false;
    QString CondicionIvaTexto;
    int CondicionIvaEmpresa = 1;
    QString Top_Default = QStringLiteral("1000");

    // Toolbar style of the suite's INI ("FlatToolbars"); windows pass it to their common set-up.
    double EstiloBarras = 1;

    // Name of the batch process the program runs as; audit rows carry it (empty here).
    QString ProcesoLote;

    // The statement builders' field list.
    QList<CampoSQL> CamposSQL;
};

}  // namespace trelvada::core
