#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace trelvada::sesion {

class Lbf_CtrlDisplay;

// What a window showing the notice needs to do; the notice's logic lives in Dll_Display.
class VistaAviso {
  public:
    virtual ~VistaAviso() = default;
    virtual void mostrar(bool botonCancelar) = 0;
    virtual void ocultar() = 0;
    virtual void actualizar() = 0;  // repaint lines, frame and button at once
    virtual void fijarSiempreVisible(bool) = 0;
    // Lets the interface process its pending events (paint, timer, the abort button).
    virtual void ceder() {}
};

// The progress notice of long operations: up to three lines, an animation and, when the
// operation allows it, an abort button. An abort request is seen at the next CartelMostrar and
// stays until the notice is closed and started again. Without a view (tests, headless runs) it
// keeps the same state and answers the same way.
class Dll_Display {
  public:
    enum class Estado { Cerrado, Cargado, Abierto };

    Dll_Display() = default;
    virtual ~Dll_Display() = default;

    void CartelInicio(const QString& titulo, bool permiteCancelar);
    // Sets the lines that are passed, lets the interface run and returns whether the user asked
    // to abort.
    bool CartelMostrar(std::optional<QVariant> l1 = std::nullopt, std::optional<QVariant> l2 = std::nullopt,
                       std::optional<QVariant> l3 = std::nullopt);
    // CartelMostrar at most every `intervaloMs` (50 ms by default); between updates it only
    // reports the abort state. Loops call this once per row.
    bool Actualizar(std::optional<QVariant> l1 = std::nullopt, std::optional<QVariant> l2 = std::nullopt,
                    std::optional<QVariant> l3 = std::nullopt);
    // Whether a call of Actualizar now would do more than tell the abort state: a loop makes the
    // lines' texts only then.
    bool Actualizaria() const;
    void CartelCerrar();
    void Siempre_Visible(bool valor);

    // The abort button's press.
    void Cancelar();
    // The animation timer's tick.
    void AvanzarCuadro();

    Estado estado() const { return estado_; }
    QString titulo() const { return titulo_; }
    QString linea(int i) const { return lineas_[i]; }
    QString textoBoton() const { return textoBoton_; }
    bool botonVisible() const { return botonVisible_; }
    bool siempreVisible() const { return siempreVisible_; }
    int cuadro() const { return cuadro_; }  // 1..12, the frame shown
    int intervaloMs = 50;

    void fijarVista(VistaAviso* vista) { vista_ = vista; }
    // Runs at every CartelMostrar where the interface would process its events (the Qt event
    // loop in the program; a test hook that may press the button).
    std::function<void()> procesarEventos;

    static QString TextoDeValor(const QVariant& valor);

  private:
    void cargar();

    Estado estado_ = Estado::Cerrado;
    QString titulo_ = QStringLiteral("Procesando Datos");
    QString lineas_[3];
    QString textoBoton_;
    bool botonVisible_ = false;
    bool siempreVisible_ = false;
    int contador_ = 0;
    int cuadro_ = 1;
    VistaAviso* vista_ = nullptr;
    QElapsedTimer ultima_;
    bool cancelado_ = false;
};

// The program's one shared notice, created on first use.
Dll_Display& gDisplay();

}  // namespace trelvada::sesion
