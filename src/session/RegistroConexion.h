#pragma once

#include <QList>
#include <QString>
#include <deque>
#include <optional>

namespace trelvada::core {
class Sesion;
}

namespace trelvada::sesion {

// What the connection registry window shows and hands back: its four entry boxes and its port.
struct DatosConexion {
    QString servidor;  // TxtServidor
    QString base;      // TxtDbName
    QString usuario;   // TxtUserId
    QString clave;     // TxtUserPassword
    QString puerto;    // TxtPuerto (the window's last port value)
};

// The connection registry window as the start-up routine uses it: fill the boxes with `inicial`,
// select the first platform entry, show the window modally. Returns the boxes' values when the
// window was closed with "Conectar", nothing when it was cancelled. The window stays loaded between
// calls (its list, boxes and last port survive); it may register a connection, which leaves the
// main connection closed: the start-up then reconnects before it checks the user.
class RegistroConexion {
  public:
    virtual ~RegistroConexion() = default;
    virtual std::optional<DatosConexion> Mostrar(core::Sesion& sesion, const DatosConexion& inicial) = 0;
};

// Stand-in for tests and headless runs: answers from a queue and records what it was shown. An
// empty queue answers as "Cancelar", so nothing ever waits.
class RegistroConexionGuionado : public RegistroConexion {
  public:
    void responder(std::optional<DatosConexion> respuesta) { respuestas_.push_back(std::move(respuesta)); }
    // Also closes the main connection when it answers, as a registration does.
    bool cerrarConexionAlResponder = false;

    std::optional<DatosConexion> Mostrar(core::Sesion& sesion, const DatosConexion& inicial) override;

    const QList<DatosConexion>& mostrados() const { return mostrados_; }

  private:
    std::deque<std::optional<DatosConexion>> respuestas_;
    QList<DatosConexion> mostrados_;
};

}  // namespace trelvada::sesion
