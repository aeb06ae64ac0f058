/*
 * Modeless search window over a ListaVista, where the widgets only gather input and show results
 * while `buscador_` holds the search state and does the searching. Typing or picking a column
 * updates `buscador_` at once, and the button, F3 and Enter all run the same buscarSiguiente,
 * which shows the matching cell's text with the match selected. fijarLista supplies the list and
 * closing the window takes the bold mark off again.
 */
#include "tools/forms/FrmBuscar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvada::herramientas {

FrmBuscar::FrmBuscar(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmBuscar"));
    setWindowTitle(QStringLiteral("Buscar"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setModal(false);

    txtBuscar = new QLineEdit(this);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    cmdBuscar = new QPushButton(QStringLiteral("[F3] Buscar Siguiente"), this);
    cmdBuscar->setObjectName(QStringLiteral("cmdBuscar"));
    cmdBuscar->setAutoDefault(false);
    cboBuscar = new QComboBox(this);
    cboBuscar->setObjectName(QStringLiteral("cboBuscar"));
    cboBuscar->setEditable(false);
    cmdCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    // Without auto-default, Enter pressed while this button has the focus goes on to keyPressEvent
    // and searches instead of closing the window.
    cmdCerrar->setAutoDefault(false);
    txtResult = new QLineEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    txtResult->setAlignment(Qt::AlignCenter);

    auto* marco = new QGroupBox(QStringLiteral(" Buscar en "), this);
    auto* capaMarco = new QHBoxLayout(marco);
    capaMarco->addWidget(cboBuscar);

    auto* capa = new QGridLayout(this);
    capa->addWidget(new QLabel(QStringLiteral("Buscar:"), this), 0, 0);
    capa->addWidget(txtBuscar, 0, 1);
    capa->addWidget(cmdBuscar, 0, 2);
    capa->addWidget(marco, 1, 0, 1, 2);
    capa->addWidget(cmdCerrar, 1, 2);
    capa->addWidget(txtResult, 2, 0, 1, 3);
    setMinimumWidth(460);

    connect(txtBuscar, &QLineEdit::textChanged, this, [this](const QString& t) {
        buscador_.fijarTexto(t);
        cmdBuscar->setEnabled(true);
    });
    // `activated` fires only on a choice by the user, so refilling the combo in cargarColumnas
    // does not call elegirColumna.
    connect(cboBuscar, &QComboBox::activated, this, [this](int) {
        buscador_.elegirColumna(cboBuscar->currentText());
        cmdBuscar->setEnabled(true);
    });
    connect(cmdBuscar, &QPushButton::clicked, this, &FrmBuscar::buscarSiguiente);
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::close);
}

void FrmBuscar::fijarLista(ListaVista* lista) {
    // A window already open keeps its column choices when the list is set again; only a hidden one
    // reloads them. The list goes to `buscador_` first, so that CargarColumnas runs with the new
    // one in place.
    const bool abierta = isVisible();
    buscador_.fijarLista(lista);
    if (!abierta) cargarColumnas();
    txtBuscar->setFocus();
}

void FrmBuscar::cargarColumnas() {
    buscador_.CargarColumnas();
    cboBuscar->clear();
    cboBuscar->addItems(buscador_.columnas());
    cboBuscar->setCurrentIndex(0);
    cmdBuscar->setEnabled(true);
}

void FrmBuscar::buscarSiguiente() {
    const auto h = buscador_.BuscarSiguiente();
    // Set before the early return, so a search without a hit also updates the button. The keys
    // call this method directly and are not held back by a disabled button.
    cmdBuscar->setEnabled(buscador_.buscarHabilitado());
    if (!h) return;
    txtResult->setText(h->textoCelda);
    // Has to follow setText, which drops any earlier selection.
    txtResult->setSelection(static_cast<int>(h->inicioSeleccion), static_cast<int>(h->largoSeleccion));
    txtResult->setFocus();
}

void FrmBuscar::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
        case Qt::Key_Escape:
            // Leaves through close() so that closeEvent runs and the bold is removed.
            close();
            return;
        case Qt::Key_F3:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            buscarSiguiente();
            return;
        default:
            QDialog::keyPressEvent(evento);
    }
}

void FrmBuscar::closeEvent(QCloseEvent* evento) {
    buscador_.quitarNegrita();
    QDialog::closeEvent(evento);
}

}  // namespace trelvada::herramientas
