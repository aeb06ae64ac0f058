#pragma once

#include "platform/ClsAccesoDatos.h"
#include "platform/ClsUtilidades.h"
#include "platform/Dialogos.h"
#include "platform/Entorno.h"

#include <QList>
#include <QString>
#include <memory>

namespace trelvada::core {

// One (column, literal) pair of the statement builders' field list.
struct CampoSQL {
    QString columna;
    QVariant valor;   // bound as is; a null QVariant stores Null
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
    ClsAccesoDatos datos;          // the main connection, shared by every subsystem
    ClsAccesoDatos estadisticas;   // KX_ESTADISTICAS, used at start-up only

    // Parameter string and login.
    QString Servidor;
    QString BaseDatos;
    QString UsuarioActual;
    QString ClaveUsuario;
    QString UsuarioLogeado;
    QString ParametroAdicional;
    QString CajaActual;
    QString Menu;
    QString ParametrosInicio;      // the whole parameter string, passed on to sibling programs
    QString SeccionEquipo;
    QString CadenaODBC;
    int TiempoEsperaComandos = 90;

    // Settings.
    QString TablaConfiguracion;
    QString CantidadDecimales = QStringLiteral(" ");
    quint32 ColorFondo = 0xFFFFFF;
    quint32 ColorLetra = 0;
    QString UNegocioUsuario = QStringLiteral("   1");
    int PeriodoActual = 0;

    // The statement builders' field list.
    QList<CampoSQL> CamposSQL;
};

}  // namespace trelvada::core
