#pragma once

#include <QObject>
#include <QString>
#include <vector>

namespace trelvada {

// The standard buttons of the toolbar control and the command word each raises.
enum class BotonUtilVox { Nuevo, Borrar, Grabar, Consultar, Reporte, Planilla, Cancelar, Cerrar };
constexpr int kBotonesUtilVox = 8;

// A custom button added with AgregarBoton; its press raises its caption.
struct BotonPropio {
    QString clave;
    QString caption;
    int imagen = 0;  // index in the window's icon set
    QString tooltip;
    bool habilitado = true;
};

// The toolbar control's state, as code sees it: the enable properties of the standard buttons, the
// custom buttons, and the key mapping. The widget (forms/UtilVox) shows it and raises ClickBoton
// with the command word of a standard button or the caption of a custom one.
class UtilVoxEstado : public QObject {
    Q_OBJECT
  public:
    explicit UtilVoxEstado(QObject* padre = nullptr);

    // The command word a standard button raises ("NUEVO", "BORRAR", ...).
    static QString comando(BotonUtilVox boton);
    static QString caption(BotonUtilVox boton);  // "Nuevo", "Borrar", ...
    static QString atajo(BotonUtilVox boton);    // "F3", ... empty when none

    bool habilitado(BotonUtilVox boton) const { return habilitados_[static_cast<int>(boton)]; }
    void habilitar(BotonUtilVox boton, bool valor);
    // Whether the standard buttons are shown at all (a toolbar of custom buttons hides them).
    bool botonesEstandar = true;
    // Whether Esc and F10 raise "CANCELAR" and "CERRAR" (a window whose work one key must not throw
    // away turns them off).
    bool teclasDeSalida = true;

    // The enable properties by their control names.
    bool nuevoenabled() const { return habilitado(BotonUtilVox::Nuevo); }
    bool borrarenabled() const { return habilitado(BotonUtilVox::Borrar); }
    bool grabarenabled() const { return habilitado(BotonUtilVox::Grabar); }
    bool consultaenabled() const { return habilitado(BotonUtilVox::Consultar); }
    bool reporteenabled() const { return habilitado(BotonUtilVox::Reporte); }
    bool planillaenabled() const { return habilitado(BotonUtilVox::Planilla); }
    bool cancelarenabled() const { return habilitado(BotonUtilVox::Cancelar); }
    bool cerrarenabled() const { return habilitado(BotonUtilVox::Cerrar); }
    void setNuevoenabled(bool v) { habilitar(BotonUtilVox::Nuevo, v); }
    void setBorrarenabled(bool v) { habilitar(BotonUtilVox::Borrar, v); }
    void setGrabarenabled(bool v) { habilitar(BotonUtilVox::Grabar, v); }
    void setConsultaenabled(bool v) { habilitar(BotonUtilVox::Consultar, v); }
    void setReporteenabled(bool v) { habilitar(BotonUtilVox::Reporte, v); }
    void setPlanillaenabled(bool v) { habilitar(BotonUtilVox::Planilla, v); }
    void setCancelarenabled(bool v) { habilitar(BotonUtilVox::Cancelar, v); }
    void setCerrarenabled(bool v) { habilitar(BotonUtilVox::Cerrar, v); }

    // Custom buttons: added in order, shown after AplicarBotones.
    void LimpiarBotones();
    void AgregarBoton(const QString& clave, const QString& caption, int imagen, const QString& tooltip);
    void AplicarBotones();
    const std::vector<BotonPropio>& botones() const { return botones_; }
    // Enables or disables the custom button with this caption (case ignored).
    void habilitarPropio(const QString& caption, bool valor);
    bool botonesAplicados() const { return aplicados_; }

    // Presses a button: raises ClickBoton with the command word of a standard button or the
    // caption of a custom one, when the button is enabled.
    void Presionar(BotonUtilVox boton);
    void PresionarPropio(const QString& clave);

    // ProcesarTecla: a key that a standard button is bound to raises that button's command (when
    // enabled) and comes back as 0, so the focused control does not see it; other keys come back
    // unchanged. `codigoTecla` takes Qt key codes; `modificadores` Qt keyboard modifiers.
    void ProcesarTecla(int& codigoTecla, int modificadores = 0);

  signals:
    void cambiado();                        // any enable property or the custom buttons
    void ClickBoton(const QString& boton);  // command word or custom caption

  private:
    bool habilitados_[kBotonesUtilVox];
    std::vector<BotonPropio> botones_;
    bool aplicados_ = false;
};

}  // namespace trelvada
