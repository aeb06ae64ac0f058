/*
 * Shows a DatosManual model in a modal dialog and keeps no data of its own. Toolbar clicks and
 * keys turn into commands for the model, which answers with signals that refresh the widgets, move
 * the focus or accept the dialog. The single-line boxes come from controles_, built on the model's
 * TxtFields, while the multi-line Concepto box is kept in step by hand through textChanged, an
 * event filter and mostrar(). The model is held by reference, so it must outlive the dialog.
 */
#include "import/forms/FrmDatosManual.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace trelvada::importacion {

FrmDatosManual::FrmDatosManual(DatosManual& modelo, QWidget* padre)
    : QDialog(padre), modelo_(modelo), controles_(modelo.TxtFields) {
    setObjectName(QStringLiteral("FrmDatosManual"));
    setWindowTitle(QStringLiteral("Carga manual de movimientos a conciliar"));
    setModal(true);

    auto* raiz = new QVBoxLayout(this);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The slot takes its own copy of comando, because the parameter is gone by the time the action
    // fires.
    auto accion = [this](const QString& texto, const QString& ayuda, const QString& comando) {
        QAction* a = Toolbar1->addAction(texto);
        a->setObjectName(comando);
        a->setToolTip(ayuda);
        connect(a, &QAction::triggered, this, [this, comando] { modelo_.EjecutarAccion(comando); });
        return a;
    };
    consultar_ =
        accion(QStringLiteral("Consultar"), QStringLiteral("[F5] Consultar"), QStringLiteral("CONSULTAR"));
    accion(QStringLiteral("Grabar"), QStringLiteral("[F2] Grabar"), QStringLiteral("GRABAR"));
    accion(QStringLiteral("Salir"), QStringLiteral("[ESC] Salir"), QStringLiteral("SALIR"));
    raiz->addWidget(Toolbar1);

    auto* grilla = new QGridLayout;
    const struct {
        int indice;
        const char* etiqueta;
    } filas[] = {{DatosManual::kFecha, "Fecha...............:"},
                 {DatosManual::kTC, "Comprobante"},
                 {DatosManual::kComprobante, "Numero"},
                 {DatosManual::kImporte, "Importe....:"}};
    int fila = 0;
    for (const auto& f : filas) {
        auto* etiqueta = new QLabel(QString::fromUtf8(f.etiqueta), this);
        grilla->addWidget(etiqueta, fila, 0);
        CajaTextoQt* caja = controles_.crear(f.indice, this);
        if (f.indice == DatosManual::kImporte) caja->setAlignment(Qt::AlignRight);
        grilla->addWidget(caja, fila, 1);
        ++fila;
    }
    grilla->addWidget(new QLabel(QStringLiteral("Concepto..:"), this), fila, 0, Qt::AlignTop);
    Concepto = new QPlainTextEdit(this);
    Concepto->setObjectName(QStringLiteral("TxtFields(%1)").arg(DatosManual::kConcepto));
    Concepto->setTabChangesFocus(true);
    Concepto->setFixedHeight(80);
    // The editor consumes typed keys itself, so keyPressEvent would not see them; the filter gets
    // them first.
    Concepto->installEventFilter(this);
    grilla->addWidget(Concepto, fila, 1);
    grilla->setColumnStretch(1, 1);
    raiz->addLayout(grilla);
    resize(460, 260);

    // codigo arrives by reference and is set to 0 when tecla() took the key, which lets the sender
    // see that it was used.
    connect(&controles_, &ClsControlesQt::KeyDown, this, [this](int indice, int& codigo, int) {
        if (tecla(indice, codigo)) codigo = 0;
    });
    connect(&controles_, &ClsControlesQt::GotFocus, this,
            [this](int indice) { modelo_.CampoEnfocado(indice); });
    // Only the first 254 characters go to the model. The comparison stops the echo: when mostrar()
    // writes a text within that limit into the box, textChanged fires again, finds the model
    // already holding it and does nothing.
    connect(Concepto, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Concepto->toPlainText().left(254);
        if (t != modelo_.TxtFields.texto(DatosManual::kConcepto))
            modelo_.TxtFields.fijarTexto(DatosManual::kConcepto, t);
    });
    connect(&modelo_, &DatosManual::cambiado, this, &FrmDatosManual::mostrar);
    connect(&modelo_.TxtFields, &ClsControles::cajaCambiada, this, [this](int i) {
        if (i == DatosManual::kConcepto) mostrar();
    });
    connect(&modelo_, &DatosManual::focoPedido, this, &FrmDatosManual::enfocar);
    connect(&modelo_, &DatosManual::cerrar, this, &QDialog::accept);
    mostrar();
}

// Shared by the boxes, the dialog and the Concepto filter. Command keys are tried before accept
// keys, and true means that the key is spent and the caller must not pass it on.
bool FrmDatosManual::tecla(int indice, int codigo) {
    if (const QString comando = ClsControles::ComandoDeTecla(codigo); !comando.isEmpty()) {
        modelo_.EjecutarAccion(comando);
        return true;
    }
    if (ClsControles::EsTeclaAceptar(codigo)) {
        modelo_.TeclaAceptar(indice);
        return true;
    }
    return false;
}

void FrmDatosManual::keyPressEvent(QKeyEvent* e) {
    // The event carries no box index, so the model's active field stands in for it. QDialog's own
    // handling, which rejects the dialog on Escape, runs only for keys that tecla() left alone.
    if (tecla(modelo_.CampoActivo, e->key())) return;
    QDialog::keyPressEvent(e);
}

bool FrmDatosManual::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Concepto) {
        if (evento->type() == QEvent::KeyPress &&
            tecla(DatosManual::kConcepto, static_cast<QKeyEvent*>(evento)->key()))
            return true;
        // Focus events are noted but not consumed: they go on to the base filter, so the editor
        // still receives them and shows its cursor.
        if (evento->type() == QEvent::FocusIn) {
            modelo_.CampoEnfocado(DatosManual::kConcepto);
            Concepto->setStyleSheet(QStringLiteral("background-color: cyan;"));
        }
        if (evento->type() == QEvent::FocusOut) Concepto->setStyleSheet(QString());
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmDatosManual::mostrar() {
    consultar_->setEnabled(modelo_.consultaHabilitada);
    const QString concepto = modelo_.TxtFields.texto(DatosManual::kConcepto);
    // setPlainText resets the cursor and the undo history, so the box is written only when its
    // text really differs; otherwise each keystroke that comes back from the model could move the
    // cursor.
    if (Concepto->toPlainText() != concepto) Concepto->setPlainText(concepto);
}

// Concepto is not one of the boxes created in controles_, so its index is handled here.
void FrmDatosManual::enfocar(int indice) {
    if (indice == DatosManual::kConcepto) {
        Concepto->setFocus();
        Concepto->selectAll();
    } else {
        controles_.enfocar(indice);
    }
}

}  // namespace trelvada::importacion
