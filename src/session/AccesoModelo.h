#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "session/RegistroBases.h"
#include "session/RegistroConexion.h"

namespace trelvada::core {
class Sesion;
}

namespace trelvada::sesion {

// The controls of frmAcceso that its rules address.
enum class ControlAcceso { TxtUserId, TxtUserPassword, TxtDbName, TxtServidor, TxtPuerto, bcAceptar };

// The window's settings: where the database registration tool lives and the web address of its
// link. Both are read from the installation's settings file (see Leer).
struct OpcionesAcceso {
    QString herramientaRegistro;  // absolute, or relative to the program's folder; empty: none
    QString direccionWeb;

    // Keys "Programas/RegistroBases" and "General/DireccionWeb" of CredencialesBase::archivo().
    static OpcionesAcceso Leer();
};

// The state and the rules of the connection registry window frmAcceso: its entry boxes with their
// hints, the list of registered connections, the last port value, "Conectar", "Cancelar",
// "Registrar" (with the connection test) and "Crear Acceso Directo". The window only binds its
// widgets to this model and forwards their events.
class AccesoModelo : public QObject {
    Q_OBJECT
  public:
    explicit AccesoModelo(core::Sesion& sesion, RegistroBases registro = RegistroBases(),
                          OpcionesAcceso opciones = OpcionesAcceso::Leer());

    static QStringList Plataformas() { return {QStringLiteral("SQL Server"), QStringLiteral("ORACLE")}; }
    // The hint a box shows while it is empty.
    static QString Sugerencia(ControlAcceso caja);

    // Box texts. fijarTexto is a change of the box (typed or set by code): the change rule runs.
    QString texto(ControlAcceso caja) const { return textos_[indice(caja)]; }
    void fijarTexto(ControlAcceso caja, const QString& texto);
    // A colour as the suite keeps it (0x00BBGGRR).
    quint32 colorTexto(ControlAcceso caja) const { return colores_[indice(caja)]; }

    int plataforma() const { return plataforma_; }
    void fijarPlataforma(int i) {
        plataforma_ = i;
        emit cambiado();
    }

    const QStringList& lista() const { return lista_; }
    int seleccion() const { return seleccion_; }
    QString ultimoPuerto() const { return ultimoPuerto_; }
    const OpcionesAcceso& opciones() const { return opciones_; }
    const RegistroBases& registro() const { return registro_; }

    // True when the window was closed with "Conectar".
    bool Aceptar = false;
    // The boxes as they stood when "Conectar" was pressed: registering the connection afterwards
    // refills the boxes from the list (and empties the user and password).
    const DatosConexion& conexionElegida() const { return elegida_; }

    // Load (once): fills the list and puts the hints in the empty boxes.
    void Cargar();
    void llenarlist();
    // The first record of that name (case counts); it also becomes the window's server and database.
    std::optional<ConexionRegistrada> DatosBase(const QString& nombre);
    void AsignarDatosBase();
    void MensajeInicial(ControlAcceso caja);

    // Events.
    void Seleccionar(int fila);  // a click or a key in the list
    void DobleClic(int fila);    // selection, then "Conectar"
    void FocoRecibido(ControlAcceso caja);
    // Enter in a box: the control that gets the focus next (nothing from other controls).
    std::optional<ControlAcceso> Enter(ControlAcceso desde) const;

    // Commands.
    void Conectar();
    void Cancelar();
    void Registrar();
    void RegistrarBases();
    void CrearAccesoDirecto();
    void AbrirWeb();

    // Opens and closes the main connection with the given values; true when it opened. The ODBC
    // text is built with quoted values and never logged; an embedded database must already exist.
    bool ExisteBaseDeDatos(const QString& servidor, const QString& dbname, const QString& usuario,
                           const QString& password, const QString& proveedor);

  signals:
    void cambiado();                           // texts, colours, list or selection changed
    void seleccionarTodo(ControlAcceso caja);  // select the box's whole text
    void ocultar();                            // "Conectar" or "Cancelar" closed the window

  private:
    static int indice(ControlAcceso c) { return static_cast<int>(c); }
    void ponerTexto(ControlAcceso caja, const QString& texto);
    bool conectarPrincipal(const QString& servidor, const QString& base, const QString& usuario,
                           const QString& clave);
    QString rutaHerramienta() const;

    core::Sesion& sesion_;
    RegistroBases registro_;
    OpcionesAcceso opciones_;
    std::array<QString, 6> textos_;
    std::array<quint32, 6> colores_{};
    int plataforma_ = 0;
    QStringList lista_;
    int seleccion_ = -1;
    QString ultimoPuerto_;
    DatosConexion elegida_;
    // Left by DatosBase; a failed look-up keeps the previous values.
    QString servidor_;
    QString base_;
};

}  // namespace trelvada::sesion
