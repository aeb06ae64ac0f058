/*
 * Shows a dialog for choosing an account's source file, its connection text, its SQL and the
 * assignment of its columns, with a preview grid. The model holds the state and does the work; the
 * widgets are a copy of it. A button click, or a choice in the table combo, copies the widgets
 * into the model, runs one model command and copies the model back. The model is loaded and shown
 * once in the constructor, before any command can read the widgets.
 */
#include "import/forms/FrmArchivo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace trelvada::importacion {

namespace {

constexpr int kLargoConexion = 250;

// Tags a box with its index and the name of the model field it edits: index 2 gives the object
// name "txtfields_2" and, here, the DataField "SqlPrevio". The properties are labels only; leer()
// and mostrar() do the copying by hand.
void marcarCaja(QWidget* w, int indice, const char* campo) {
    w->setObjectName(QStringLiteral("txtfields_%1").arg(indice));
    w->setProperty("Index", indice);
    w->setProperty("DataField", QString::fromLatin1(campo));
}

// Refills the list only when it differs from the model's, so an unchanged combo keeps its items.
// The text is set last because filling an empty combo selects its first item, which would
// otherwise replace the model's text. That text need not be in the list.
void mostrarCombo(QComboBox* combo, const CajaCombo& caja) {
    QStringList actuales;
    for (int i = 0; i < combo->count(); ++i) actuales << combo->itemText(i);
    if (actuales != caja.lista) {
        combo->clear();
        combo->addItems(caja.lista);
    }
    combo->setEditText(caja.texto);
}

// setPlainText() resets the cursor and the undo history and emits textChanged, so an unchanged
// text is left alone.
void fijarTexto(QPlainTextEdit* e, const QString& t) {
    if (e->toPlainText() != t) e->setPlainText(t);
}

}  // namespace

// The order matters: construir() creates the widgets that mostrar() writes to, and the event
// callback is in place before Cargar() runs. mostrar() then fills the widgets before a click can
// call leer(), which would otherwise overwrite the loaded settings with empty boxes.
FrmArchivo::FrmArchivo(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                       QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      modelo_(sesion, conexion, std::move(cuenta)) {
    setObjectName(QStringLiteral("FrmArchivo"));
    setWindowTitle(QStringLiteral("Seleccione el Archivo Origen"));
    setModal(true);
    construir();
    // Repaint between preview rows, without letting a click start another command midway.
    modelo_.procesarEventos = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    modelo_.Cargar();
    mostrar();
    // Opens on the second tab, "Configuracion Avanzada".
    SSTab1->setCurrentIndex(1);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmArchivo::construir() {
    auto* raiz = new QVBoxLayout(this);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral(" Archivo Origen"), this));
    archivo_ = new QLineEdit(this);
    archivo_->setMinimumWidth(460);
    marcarCaja(archivo_, 0, "Tabla");
    arriba->addWidget(archivo_, 1);
    CmdBuscar = new QPushButton(QStringLiteral("Buscar >>>"), this);
    CmdBuscar->setObjectName(QStringLiteral("CmdBuscar"));
    CmdBuscar->setToolTip(QStringLiteral("Buscar"));
    arriba->addWidget(CmdBuscar);
    raiz->addLayout(arriba);

    auto* medio = new QHBoxLayout;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // Created without a parent; addTab() below hands the page, and with it its children, to the
    // tab widget.
    auto* vista = new QWidget;
    auto* gv = new QGridLayout(vista);
    gv->addWidget(new QLabel(QStringLiteral("Hoja o Tabla a leer:"), vista), 0, 0);
    cmbTabla = new QComboBox(vista);
    cmbTabla->setObjectName(QStringLiteral("cmbTabla"));
    cmbTabla->setEditable(true);
    // Typed text stays in the edit box and is not added to the list.
    cmbTabla->setInsertPolicy(QComboBox::NoInsert);
    cmbTabla->setMinimumWidth(200);
    gv->addWidget(cmbTabla, 0, 1);
    CmdProbarLectura =
        new QPushButton(QStringLiteral("&Probar Conexion (Generar lectura previa de la tabla)"), vista);
    CmdProbarLectura->setObjectName(QStringLiteral("CmdProbarLectura"));
    gv->addWidget(CmdProbarLectura, 0, 2);
    gv->addWidget(new QLabel(QStringLiteral("Lectura Previa"), vista), 1, 0, 1, 3);
    MSFlexGrid2 = new QTableWidget(vista);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid2->verticalHeader()->setVisible(false);
    MSFlexGrid2->setMinimumSize(560, 220);
    gv->addWidget(MSFlexGrid2, 2, 0, 1, 3);
    SSTab1->addTab(vista, QStringLiteral("Vista Previa"));

    auto* avanzada = new QWidget;
    auto* ga = new QGridLayout(avanzada);
    ga->addWidget(new QLabel(QStringLiteral("Cadena de Conección"), avanzada), 0, 0);
    conexion_ = new QPlainTextEdit(avanzada);
    marcarCaja(conexion_, 1, "ODBC");
    conexion_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    conexion_->setFixedHeight(48);
    // Cuts the text to kLargoConexion characters. setPlainText() emits textChanged again, so this
    // handler is re-entered once: a pasted text of 300 is cut to 250, and the second pass finds
    // 250, which is not over the limit, and stops.
    connect(conexion_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = conexion_->toPlainText();
        if (t.size() > kLargoConexion) conexion_->setPlainText(t.left(kLargoConexion));
    });
    ga->addWidget(conexion_, 0, 1);
    CmdCambiarODBC = new QPushButton(QStringLiteral("Buscar otra opcion de conexion"), avanzada);
    CmdCambiarODBC->setObjectName(QStringLiteral("CmdCambiarODBC"));
    ga->addWidget(CmdCambiarODBC, 0, 2);
    ga->addWidget(new QLabel(QStringLiteral("Sentencia SQL "), avanzada), 1, 0);
    sqlPrevia_ = new QLineEdit(avanzada);
    marcarCaja(sqlPrevia_, 2, "SqlPrevio");
    ga->addWidget(sqlPrevia_, 1, 1, 1, 2);
    CmdGenerarSQL =
        new QPushButton(QStringLiteral("&Generar Sentencia SQL, según asignación de campos."), avanzada);
    CmdGenerarSQL->setObjectName(QStringLiteral("CmdGenerarSQL"));
    ga->addWidget(CmdGenerarSQL, 2, 0, 1, 3);
    sentencia_ = new QPlainTextEdit(avanzada);
    marcarCaja(sentencia_, 3, "Sentencia");
    sentencia_->setLineWrapMode(QPlainTextEdit::NoWrap);
    sentencia_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sentencia_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ga->addWidget(sentencia_, 3, 0, 1, 3);
    SSTab1->addTab(avanzada, QStringLiteral("Configuracion Avanzada"));
    medio->addWidget(SSTab1, 1);

    auto* botones = new QVBoxLayout;
    CmdAceptar = new QPushButton(QStringLiteral(" &Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    botones->addStretch();
    medio->addLayout(botones);
    raiz->addLayout(medio);

    auto* campos = new QGroupBox(QStringLiteral("Asignacion de Campos"), this);
    auto* gc = new QGridLayout(campos);
    gc->setContentsMargins(9, 20, 9, 9);  // below the frame's caption
    static const char* const kEtiquetas[kCamposOrigen] = {" FECHA",   " VENCIMIENTO", " TIPO", " NUMERO",
                                                          " IMPORTE", " CONCEPTO",    " DEBE", " HABER"};
    // Only the first four entries have a text; the rest are null, which the loop tests before
    // setting a tooltip.
    static const char* const kAyudas[kCamposOrigen] = {"Fecha de Movimiento", "Fecha de Vencimiento",
                                                       "Tipo de Comprobante", "Numero de comprobante"};
    for (int i = 0; i < kCamposOrigen; ++i) {
        auto* etiqueta = new QLabel(QString::fromLatin1(kEtiquetas[i]), campos);
        if (kAyudas[i]) etiqueta->setToolTip(QString::fromLatin1(kAyudas[i]));
        auto* combo = new QComboBox(campos);
        combo->setObjectName(QStringLiteral("CmbCampos_%1").arg(i));
        combo->setProperty("Index", i);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumWidth(130);
        // Four fields to a band, and two grid rows to a band: the label above its combo. Field 5
        // gives (5 / 4) * 2 = 2, so its label goes to row 2 and its combo to row 3, both in column
        // 1.
        const int fila = (i / 4) * 2;
        gc->addWidget(etiqueta, fila, i % 4);
        gc->addWidget(combo, fila + 1, i % 4);
        CmbCampos[static_cast<size_t>(i)] = combo;
    }
    raiz->addWidget(campos);

    // Same order as the indexes given to marcarCaja(), so txtfields[i] is the box named
    // txtfields_i.
    txtfields = {archivo_, conexion_, sqlPrevia_, sentencia_};

    connect(CmdBuscar, &QPushButton::clicked, this, [this] { ejecutar(&ModeloArchivo::CmdBuscar_Click); });
    connect(CmdCambiarODBC, &QPushButton::clicked, this,
            [this] { ejecutar(&ModeloArchivo::CmdCambiarODBC_Click); });
    connect(CmdProbarLectura, &QPushButton::clicked, this,
            [this] { ejecutar(&ModeloArchivo::CmdProbarLectura_Click); });
    connect(CmdGenerarSQL, &QPushButton::clicked, this,
            [this] { ejecutar(&ModeloArchivo::CmdGenerarSQL_Click); });
    // activated comes from a choice by the user, not from changes made in code, so mostrarCombo()
    // refilling this combo does not start the command again.
    connect(cmbTabla, &QComboBox::activated, this, [this](int) { ejecutar(&ModeloArchivo::cmbTabla_Click); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        ejecutar(&ModeloArchivo::CmdAceptar_Click);
        // The dialog closes only if the model took the settings; otherwise it stays open with
        // whatever the command left in the model.
        if (modelo_.aceptado()) accept();
    });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] {
        ejecutar(&ModeloArchivo::CmdCancelar_Click);
        reject();
    });
}

// Takes just the texts of the combos. Their lists, like the preview grid, flow only from the model
// to the widgets.
void FrmArchivo::leer() {
    modelo_.Tabla = archivo_->text();
    modelo_.ODBC = conexion_->toPlainText();
    modelo_.SqlPrevio = sqlPrevia_->text();
    modelo_.Sentencia = sentencia_->toPlainText();
    modelo_.cmbTabla.texto = cmbTabla->currentText();
    for (int i = 0; i < kCamposOrigen; ++i) modelo_.CmbCampos[i].texto = CmbCampos[i]->currentText();
}

void FrmArchivo::mostrar() {
    archivo_->setText(modelo_.Tabla);
    fijarTexto(conexion_, modelo_.ODBC);
    sqlPrevia_->setText(modelo_.SqlPrevio);
    fijarTexto(sentencia_, modelo_.Sentencia);
    mostrarCombo(cmbTabla, modelo_.cmbTabla);
    for (int i = 0; i < kCamposOrigen; ++i) mostrarCombo(CmbCampos[i], modelo_.CmbCampos[i]);

    const auto columnas = static_cast<int>(modelo_.vistaEncabezados.size());
    MSFlexGrid2->setColumnCount(columnas);
    MSFlexGrid2->setHorizontalHeaderLabels(modelo_.vistaEncabezados);
    MSFlexGrid2->setRowCount(static_cast<int>(modelo_.vistaFilas.size()));
    // Column 0 exists only when there are headings; before a preview the grid may have none.
    if (columnas > 0) MSFlexGrid2->setColumnWidth(0, 40);
    for (int f = 0; f < modelo_.vistaFilas.size(); ++f) {
        const QStringList& fila = modelo_.vistaFilas[f];
        // Stops at the shorter of the headings and the row, so a row with fewer cells than
        // headings is not read past its end.
        for (int c = 0; c < columnas && c < fila.size(); ++c) {
            auto* item = MSFlexGrid2->item(f, c);
            // Cells are reused from one preview to the next; a new item is made only where the
            // grid has none, and setItem() passes its ownership to the table.
            if (!item) {
                item = new QTableWidgetItem;
                MSFlexGrid2->setItem(f, c, item);
            }
            item->setText(fila[c]);
        }
    }
}

// The path a command takes from the widgets. Without leer() first, the command would work on old
// values and mostrar() would then write those over what the user typed; without mostrar() after,
// the command's results would not appear.
void FrmArchivo::ejecutar(void (ModeloArchivo::*comando)()) {
    leer();
    (modelo_.*comando)();
    mostrar();
}

// The same read, run and show sequence as ejecutar(), written out because that one accepts only
// commands without arguments. Calling the model directly would skip the texts now in the boxes.
void FrmArchivo::ConectarProveedor(bool noCerrar, bool otraOpcionCnn) {
    leer();
    modelo_.ConectarProveedor(noCerrar, otraOpcionCnn);
    mostrar();
}

}  // namespace trelvada::importacion
