#pragma once

#include <QObject>
#include <QString>
#include <vector>

namespace trelvada {

// One entry box of a window's text-box array, as code sees it. The window's widgets mirror it.
struct CajaTexto {
    QString DataField;       // the name code finds the box by (compared without regard to case)
    QString Tag;             // names the box's lookup ("fecha", a table...), may be empty
    QString texto;           // the box's text
    bool habilitada = true;  // Enabled
    bool visible = true;     // Visible
    int MaxLength = 0;       // 0 = no limit
    QString tooltip;
};

// The form-control library: a window's text-box array addressed by DataField. Changes made through
// its setters notify the window (`cajaCambiada`), so the widgets follow the model.
class ClsControles : public QObject {
    Q_OBJECT
  public:
    explicit ClsControles(QString nombre = QStringLiteral("TxtFields"), QObject* padre = nullptr);

    QString nombre() const { return nombre_; }

    // Adds a box at the given index (indexes need not be contiguous in creation order).
    void agregar(int indice, CajaTexto caja);
    int cantidad() const { return static_cast<int>(cajas_.size()); }
    bool existe(int indice) const;

    // IndiceCampo: the index of the box whose DataField equals `campo` without regard to case; -1 when
    // no box has it.
    int IndiceCampo(const QString& campo) const;

    const CajaTexto& caja(int indice) const;
    const CajaTexto& caja(const QString& campo) const;  // raises ErrorTrelvada for an unknown field
    QString texto(const QString& campo) const { return caja(campo).texto; }
    QString texto(int indice) const { return caja(indice).texto; }
    bool habilitada(const QString& campo) const { return caja(campo).habilitada; }

    void fijarTexto(int indice, const QString& texto);
    void fijarTexto(const QString& campo, const QString& texto);
    void habilitar(int indice, bool habilitada);
    void habilitar(const QString& campo, bool habilitada);
    void mostrar(int indice, bool visible);
    void mostrar(const QString& campo, bool visible);

    // LimpiarCampos: empties the text of every box of the array.
    void LimpiarCampos();

    // EsTeclaAceptar: the accept key (Enter or keypad Enter, as Qt key codes or VB's 13).
    static bool EsTeclaAceptar(int codigoTecla);
    // The command word a data-entry dialog's key stands for: F2 "GRABAR", F5 "CONSULTAR", Esc
    // "SALIR"; empty for any other key.
    static QString ComandoDeTecla(int codigoTecla);
    // PasarSiguienteCampo: the index of the next enabled, visible box after `desde` in index order
    // (wrapping round); -1 when there is none. The window moves the focus there.
    int PasarSiguienteCampo(int desde) const;
    // FiltrarTecla: the character the box accepts for a typed one; a null QChar refuses it. Date
    // boxes (Tag "fecha") take digits and "/", other boxes take everything.
    QChar FiltrarTecla(int indice, QChar tecla) const;
    // The text of a date box after a typed digit: "/" is added after the day and the month.
    // A "/" typed into a date box where the box already put one (or a third one): dropped.
    static bool BarraSobrante(const QString& antes, QChar tecla);
    static QString CompletarFecha(const QString& texto);

    // Indexes of the boxes in index order.
    std::vector<int> indices() const;

  signals:
    void cajaCambiada(int indice);

  private:
    size_t posicion(int indice) const;

    QString nombre_;
    std::vector<int> indices_;
    std::vector<CajaTexto> cajas_;
};

}  // namespace trelvada
