#pragma once

#include <QHash>
#include <QIcon>
#include <QWidget>
#include <functional>

#include "reconciliation/window/ComandosVentana.h"
#include "reconciliation/window/ModeloTrelvada.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabBar;
class QTableWidget;
class QTreeView;

namespace trelvada {
class ClsControlesQt;
class UtilVox;
}  // namespace trelvada

namespace trelvada::conciliacion {

class VistaLista;

// The reconciliation window. It shows a ModeloTrelvada and forwards the person's actions to its
// receptor (the program's controller); every rule lives in the model and in the routines that act
// on it.
class FrmTrelvada : public QWidget {
    Q_OBJECT
  public:
    FrmTrelvada(ModeloTrelvada& modelo, ReceptorTrelvada& receptor, QWidget* padre = nullptr);
    ~FrmTrelvada() override;

    ModeloTrelvada& modelo() { return modelo_; }

    // Lays the window out for its current size (after the model's Load event).
    void Disponer();
    // The common set-up of the program's windows: skin, face, status bar.
    void PrepararVentana();
    // The selected row of a list; -1 when none.
    qint64 filaSeleccionada(Lado lado) const;

    // The icon of an image index of the lists (0 = none, 1 not reconciled, 2 reconciled, others
    // the link groups) and of the toolbar's image list.
    static QIcon iconoLista(int indice);
    static QIcon iconoBarra(int indice);

    // Widgets by control name, for the routines that must reach one (and for tests).
    QWidget* widget(const QString& nombre) const { return widgets_.value(nombre); }
    QTreeView* vista(Lado lado) const;
    UtilVox* barra1() const { return barra1_; }
    UtilVox* barra2() const { return barra2_; }
    ClsControlesQt* cajas() const { return cajas_; }
    QStatusBar* barraEstado() const { return sbStatusBar_; }
    QTabBar* pestanas() const { return pestanas_; }

    // The window's outer size in twips, as the layout reads it.
    float anchoTwips() const;
    float altoTwips() const;
    int pixeles(float twips) const;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void construir();
    void repartirFuente();
    void construirEncabezado(QWidget* pagina);
    void construirListas(QWidget* pagina);
    void construirConfiguracion(QWidget* pagina);
    void construirTipoArchivo(QWidget* cfg);
    void construirContador();
    QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, float l, float t, float w,
                     float h);
    QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, float l, float t, float w,
                       float h, std::optional<Comando> comando);
    QCheckBox* casilla(QWidget* padre, const QString& nombre, const QString& texto, float l, float t, float w,
                       float h, std::optional<Comando> comando);
    QGroupBox* marco(QWidget* padre, const QString& nombre, const QString& titulo, float l, float t, float w,
                     float h);
    void colocar(QWidget* w, float l, float t, float ancho, float alto) const;
    void colocar(QWidget* w, const RectTw& r) const { colocar(w, r.left, r.top, r.width, r.height); }
    void colocarCaja(int indice, float l, float t, float w, float h);

    void alCambiar(const QString& nombre);
    void refrescarEstado();
    void refrescarConfiguracion();
    void aplicarGeometria();
    void ajustarColumnas(Lado lado);
    // Widens the amount column of a list to its widest amount (soon after its rows changed), then
    // tells the layout what each list needs to show its amounts whole.
    void pedirAnchoImporte(Lado lado);
    void ajustarAnchoImporte(Lado lado);
    void medirListas();

    ModeloTrelvada& modelo_;
    ReceptorTrelvada& receptor_;
    QHash<QString, QWidget*> widgets_;
    QHash<QString, QLabel*> etiquetas_;
    ClsControlesQt* cajas_ = nullptr;
    UtilVox* barra1_ = nullptr;
    UtilVox* barra2_ = nullptr;
    QWidget* SSTab1_ = nullptr;
    QTabBar* pestanas_ = nullptr;
    QWidget* paginas_[2] = {};
    VistaLista* Lvw_ = nullptr;
    VistaLista* Lvw2_ = nullptr;
    QFrame* PicNivel_ = nullptr;
    QStatusBar* sbStatusBar_ = nullptr;
    QCheckBox* chkCampos_[6] = {};
    QCheckBox* chkCamposComp_[6] = {};
    QRadioButton* OptTipoDatos_[2] = {};
    QRadioButton* OptSeparadores_[3] = {};
    QCheckBox* chkNCol_ = nullptr;
    QCheckBox* ChkOtroSeparador_ = nullptr;
    QComboBox* CmbCalificador_ = nullptr;
    QLineEdit* txtTolerancia_ = nullptr;
    QPlainTextEdit* txtScript_ = nullptr;
    QPlainTextEdit* TxtResultado_ = nullptr;
    bool refrescando_ = false;
    bool anchoImportePedido_[2] = {false, false};
    int anchoBarra2AlLado_ = 0;         // the second toolbar's width with its captions beside the icons
    QHash<QWidget*, int> filaLeyenda_;  // each legend row's place below the text, as designed
};

}  // namespace trelvada::conciliacion
