// The dialog's grid editing, cell rules, balance labels, lookup and acceptance.
#include "costcentres/ModeloFrmConfirmaCCosto.h"

#include <QLocale>

#include "core/Formatos.h"
#include "costcentres/Mensajes.h"
#include "costcentres/TextoCCosto.h"
#include "platform/ClsControles.h"
#include "platform/ClsUtilidades.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "session/VentanaComun.h"
#include "tools/ConsultaTabla.h"

namespace trelvada::ccostos {

namespace {

// There is no filter on Titulo, so title centres are offered as well; reglaCCosto refuses them
// once picked.
const QString kSelectCCostos = QStringLiteral("SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY Codigo");

// Ignoring case matters here: TextPropiedades stores "CCosto" while CampoValida asks for "CCOSTO".
bool es(const QString& texto, const char* nombre) {
    return RecortarBlancos(texto).compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ItemListaCCosto::texto() const {
    return descripcion + QString(50, QLatin1Char(' ')) + QStringLiteral(" | ") + codigo;
}

ModeloFrmConfirmaCCosto::ModeloFrmConfirmaCCosto(core::Sesion& sesion, QObject* padre)
    : QObject(padre), sesion_(sesion) {}

// The set that AbrirRecordset opens belongs to the model and is closed with it.
ModeloFrmConfirmaCCosto::~ModeloFrmConfirmaCCosto() {
    ClsAccesoDatos::CerrarRecordset(rsTablaActiva_);
}

int ModeloFrmConfirmaCCosto::decimales() const {
    return DecimalesConfigurados(sesion_);
}

QString ModeloFrmConfirmaCCosto::fmt(Moneda valor) const {
    return core::FmtMoneda(sesion_, valor);
}

// Builds a cell whose number is already rounded to the configured decimals, half to even, so later
// sums add rounded values. With two decimals 0.125 becomes 0.12 and 0.135 becomes 0.14.
CeldaNumero ModeloFrmConfirmaCCosto::celda(Moneda valor) const {
    return CeldaNumero::numero(valor.redondeado(decimales(), Moneda::Redondeo::MitadPar), fmt(valor));
}

// Records the refusal and shows it, but does not stop the caller: a rule must return right after
// calling it.
void ModeloFrmConfirmaCCosto::fallar(const QString& mensaje) {
    HuboError = true;
    sesion_.dialogos.mensaje(mensaje, estilo::kCritico, trelvada::mensajes::kTituloAvisoOperadorPuntos);
}

void ModeloFrmConfirmaCCosto::Inicializa() {
    ejecutarPaso(
        [&] {
            txtCCosto.clear();
            txtImporte.clear();
            txtPorcentaje.clear();
            MSFLEX_InicializaCC();
        },
        dialogoDeError(sesion_.util, QStringLiteral("Inicializa"), true));
    emit cambiado();
}

void ModeloFrmConfirmaCCosto::MSFLEX_InicializaCC() {
    // With Row at 0 the current cell is the title row, which esFilaDatos rejects, so
    // escribirEditor stores nothing until a data row becomes current.
    FgCCosto.Inicializar();
    Row = 0;
    Col = 0;
}

// Ties a column to its rule and lookup: CampoValida picks the rule by DataField,
// CmdConsultar_Click the list by Tag. The empty Tag on the two number columns means they have no
// lookup. "Línea" and "Descripción" leave the settings as they were.
void ModeloFrmConfirmaCCosto::TextPropiedades(int Columna) {
    switch (Columna) {
        case GrillaCCosto::kCCosto:
            txtEdit2.DataField = QStringLiteral("CCosto");
            txtEdit2.MaxLength = 4;
            txtEdit2.Tag = QStringLiteral("CCOSTO");
            break;
        case GrillaCCosto::kPorcentaje:
            txtEdit2.DataField = QStringLiteral("Porcentaje");
            txtEdit2.MaxLength = 0;
            txtEdit2.Tag.clear();
            break;
        case GrillaCCosto::kImporte:
            txtEdit2.DataField = QStringLiteral("Importe");
            txtEdit2.MaxLength = 0;
            txtEdit2.Tag.clear();
            break;
        default:
            break;
    }
}

// ---- Window keys, grid keys and the cell editor ----

void ModeloFrmConfirmaCCosto::TeclaVentana(int KeyCode) {
    // Commands other than these three are ignored here.
    const QString comando = ClsControles::ComandoDeTecla(KeyCode);
    if (comando == QLatin1String("GRABAR"))
        cmdAceptar_Click();
    else if (comando == QLatin1String("CONSULTAR"))
        CmdConsultar_Click();
    else if (comando == QLatin1String("SALIR"))
        CmdCancelar_Click();
}

void ModeloFrmConfirmaCCosto::MsflexKey(int KeyCode) {
    ejecutarPaso(
        [&] {
            switch (KeyCode) {
                case Qt::Key_Delete:
                    // Rows() counts the title row, so below 2 there is no data row to delete.
                    if (FgCCosto.Rows() < 2) break;
                    if (Row > 1) {
                        FgCCosto.Quitar(Row);
                        // Deleting the last row would leave Row past the end. With Rows() at 4 and
                        // Row at 3, the removal leaves 3 rows and Row becomes 2.
                        if (Row >= FgCCosto.Rows()) Row = FgCCosto.Rows() - 1;
                    } else if (Row == 1) {
                        // The first data row is blanked rather than removed, so this key never
                        // empties the grid of data rows. The helper works on the view's numbering,
                        // hence Row - 1.
                        sesion::LimpiarFilaGrilla(FgCCosto, Row - 1, GrillaCCosto::kLinea);
                    }
                    break;
                case Qt::Key_End:
                    emit siguienteControl();
                    break;
                case Qt::Key_Insert: {
                    FilaCCosto nueva;
                    // Rows() before the append equals the number the new row will get, since the
                    // title row is counted. The row goes at the end and the current cell does not
                    // move.
                    nueva.linea = FgCCosto.Rows();
                    FgCCosto.Agregar(std::move(nueva));
                    break;
                }
                default:
                    break;
            }
        },
        dialogoDeError(sesion_.util, QStringLiteral("MSFlexGrid1_KeyDown")));
    emit cambiado();
}

void ModeloFrmConfirmaCCosto::MsflexGridEdt(int KeyAscii) {
    // These two columns are not typed into: the current cell moves one to the right, from "Línea"
    // to "C.Costo" or from "Descripción" to "Porcentaje".
    if (Col == GrillaCCosto::kLinea || Col == GrillaCCosto::kDescripcion) {
        GrillaEntraCelda(Row, Col + 1);  // the typed character is lost
        return;
    }
    if (!FgCCosto.esFilaDatos(Row)) return;
    // Control characters and the space open the editor on the existing text with the caret at its
    // end; another character replaces the text and becomes its first letter.
    if (KeyAscii >= 0 && KeyAscii <= 32) {
        txtEdit2.texto = FgCCosto.TextMatrix(Row, Col);
        txtEdit2.SelStart = static_cast<int>(txtEdit2.texto.size());
    } else {
        txtEdit2.texto = QString(QChar(KeyAscii));
        txtEdit2.SelStart = 1;
    }
    txtEdit2.visible = true;
    emit cambiado();
    emit enfocar(ControlCCosto::Editor, false);
}

void ModeloFrmConfirmaCCosto::EditorRecibeFoco() {
    TextPropiedades(Col);
}

// Maps both comma and point to the locale's decimal separator and allows one per text. With a
// comma locale, a point typed after "12" becomes a comma, and one typed after "12,5" is dropped.
// Enter is dropped too, as EditorTeclaAbajo handles it as a key.
QChar ModeloFrmConfirmaCCosto::EditorTecla(QChar tecla) {
    TextPropiedades(Col);
    if (tecla == QLatin1Char('\r') || tecla == QLatin1Char('\n')) return {};
    if (Col != GrillaCCosto::kLinea && (tecla == QLatin1Char(',') || tecla == QLatin1Char('.'))) {
        const QString separador = QLocale().decimalPoint();
        const QChar decimal = separador.isEmpty() ? QLatin1Char('.') : separador.front();
        if (RecortarBlancos(txtEdit2.texto).contains(decimal)) return {};
        return decimal;
    }
    return tecla;
}

void ModeloFrmConfirmaCCosto::EditorTeclaAbajo(int KeyCode) {
    if (!ClsControles::EsTeclaAceptar(KeyCode)) return;
    TextPropiedades(Col);
    CampoValida();
    // After a refusal the editor stays open on the rejected text. On success EditKeyCode stores
    // the text, which the rule may have reformatted.
    if (!HuboError) EditKeyCode(KeyCode);
}

void ModeloFrmConfirmaCCosto::EditorValidar() {
    CampoValida();
}

void ModeloFrmConfirmaCCosto::EditorTexto(const QString& texto) {
    // The test on MaxLength is needed because 0 stands for no limit; left(0) would erase the text.
    txtEdit2.texto = txtEdit2.MaxLength > 0 ? texto.left(txtEdit2.MaxLength) : texto;
}

// Moves the editor's text into the current cell and hides the editor. The visible flag makes a
// second call harmless, which matters because both a focus change and a cell move call it. If Row
// is not a data row, the text is dropped.
void ModeloFrmConfirmaCCosto::escribirEditor() {
    if (!txtEdit2.visible) return;
    if (FgCCosto.esFilaDatos(Row) && Col >= 0 && Col < GrillaCCosto::kColumnas)
        FgCCosto.fijarTexto(Row, Col, txtEdit2.texto);
    txtEdit2.visible = false;
}

void ModeloFrmConfirmaCCosto::ubicarInicio() {
    // A current data row is left alone; only a position on the title row is moved, and only when
    // there is a data row to go to.
    if (Row < 1 && FgCCosto.Rows() > 1) {
        Row = 1;
        Col = GrillaCCosto::kCCosto;
    }
}

void ModeloFrmConfirmaCCosto::GrillaRecibeFoco() {
    // Must be read before escribirEditor, which clears the flag.
    const bool habia = txtEdit2.visible;
    escribirEditor();
    if (habia) emit cambiado();
}

void ModeloFrmConfirmaCCosto::GrillaEntraCelda(int fila, int columna) {
    // This has to precede the change of Row and Col, since the text is written to the cell those
    // two name; afterwards it would land in the cell being entered.
    escribirEditor();  // the cell being left keeps what the editor holds
    Row = fila;
    Col = columna;
    TextPropiedades(columna);
    if (!txtEdit2.visible) txtEdit2.texto.clear();
    emit cambiado();
}

// Goes to "C.Costo" in the next row, appending a row first when the current one is the last. With
// three data rows Rows() is 4, so the new row is number 4 and carries 4 as its line.
void ModeloFrmConfirmaCCosto::siguienteFila() {
    if (Row < FgCCosto.Rows() - 1) {
        GrillaEntraCelda(Row + 1, GrillaCCosto::kCCosto);
        return;
    }
    FilaCCosto nueva;
    nueva.linea = FgCCosto.Rows();
    GrillaEntraCelda(FgCCosto.Agregar(std::move(nueva)), GrillaCCosto::kCCosto);
}

void ModeloFrmConfirmaCCosto::EditKeyCode(int KeyCode) {
    ejecutarPaso(
        [&] {
            switch (KeyCode) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case 13:
                    // If the window answers this signal with GrillaRecibeFoco, the text is stored
                    // there and the call below finds the editor already hidden.
                    emit enfocar(ControlCCosto::Grilla, false);
                    escribirEditor();
                    // Enter follows the cells a person fills in: "C.Costo", then "Porcentaje",
                    // skipping the description, then "Importe", then the next row.
                    if (Col == GrillaCCosto::kImporte)
                        siguienteFila();
                    else if (Col == GrillaCCosto::kCCosto)
                        GrillaEntraCelda(Row, GrillaCCosto::kPorcentaje);
                    else
                        GrillaEntraCelda(Row, Col + 1);
                    break;
                case Qt::Key_Escape:
                    // Hiding the editor before the focus moves discards the typed text, because
                    // escribirEditor then has nothing to write.
                    txtEdit2.visible = false;
                    emit enfocar(ControlCCosto::Grilla, false);
                    break;
                case Qt::Key_Up:
                    emit enfocar(ControlCCosto::Grilla, false);
                    escribirEditor();
                    if (Row > 1) GrillaEntraCelda(Row - 1, Col);
                    break;
                case Qt::Key_Down:
                    emit enfocar(ControlCCosto::Grilla, false);
                    escribirEditor();
                    if (Row < FgCCosto.Rows() - 1) GrillaEntraCelda(Row + 1, GrillaCCosto::kLinea);
                    break;
                default:
                    break;
            }
        },
        dialogoDeError(sesion_.util, QStringLiteral("EditKeyCode"), true));
    emit cambiado();
}

// ---- Cell rules ----

void ModeloFrmConfirmaCCosto::CampoValida() {
    // The rules only ever set this flag, so it must be cleared first or an earlier refusal would
    // block the next edit. A DataField that matches no rule leaves it false.
    HuboError = false;
    ejecutarPaso(
        [&] {
            const QString texto = RecortarBlancos(txtEdit2.texto);
            if (es(txtEdit2.DataField, "Porcentaje"))
                reglaPorcentaje(texto);
            else if (es(txtEdit2.DataField, "Importe"))
                reglaImporte(texto);
            else if (es(txtEdit2.DataField, "CCOSTO"))
                reglaCCosto(texto);
        },
        dialogoDeError(sesion_.util, QStringLiteral("CAMPO_VALIDA")));
    emit cambiado();
}

// Checks the percentage and derives the row's amount from it, replacing any amount already there.
// The percentage itself stays in the editor until escribirEditor stores it.
void ModeloFrmConfirmaCCosto::reglaPorcentaje(const QString& texto) {
    if (texto.isEmpty()) {
        // A blank percentage is accepted while the row has no cost centre, so an unused row can be
        // left empty.
        if (!FgCCosto.TextMatrix(Row, GrillaCCosto::kCCosto).isEmpty()) fallar(mensajes::kIngresePorcentaje);
        return;
    }
    const auto valor = Moneda::leerTexto(texto);
    if (!valor) return fallar(mensajes::kIngreseValorNumerico);
    if (*valor < Moneda() || *valor > Moneda::desdeEntero(100))
        return fallar(mensajes::kPorcentajeFueraDeRango);
    FgCCosto.fijarImporte(Row, celda(ImporteDePorcentaje(importeLinea_, *valor, decimales())));
    txtEdit2.texto = fmt(*valor);
}

// Mirror of reglaPorcentaje: the accepted amount sets the row's percentage, and the balance labels
// are then recomputed.
void ModeloFrmConfirmaCCosto::reglaImporte(const QString& texto) {
    if (texto.isEmpty()) {
        if (!FgCCosto.TextMatrix(Row, GrillaCCosto::kCCosto).isEmpty()) fallar(mensajes::kIngreseImporte);
        return;
    }
    const auto valor = Moneda::leerTexto(texto);
    if (!valor) return fallar(mensajes::kIngreseValorNumerico);
    if (*valor < Moneda()) return fallar(mensajes::kIngreseValorPositivo);
    // An amount equal to the whole line is accepted, so one centre can take all of it.
    if (*valor > importeLinea_) return fallar(mensajes::kImporteMayorAlTotal);
    FgCCosto.fijarPorcentaje(Row, celda(PorcentajeDeImporte(*valor, importeLinea_, decimales())));
    txtEdit2.texto = fmt(*valor);
    // The balance counts the amount just accepted, which the cell receives from the editor.
    FgCCosto.fijarImporte(Row, celda(*valor));
    ObtenerRestoImporte();
}

void ModeloFrmConfirmaCCosto::reglaCCosto(const QString& texto) {
    if (texto.isEmpty()) {
        // A blank code passes only if the amount cell is blank too, which lets ValidaLineas get
        // past empty rows.
        if (!FgCCosto.TextMatrix(Row, GrillaCCosto::kImporte).isEmpty()) fallar(mensajes::kIngreseCentro);
        return;
    }
    Recordset rs = sesion_.datos.AbrirConsultaLeida(
        QStringLiteral("SELECT DESCRIPCION, Titulo FROM TA_CCOSTO with(nolock) WHERE CODIGO = ?"),
        {ClsUtilidades::RecortarTexto(texto)});
    if (rs.Eof()) return fallar(mensajes::kCentroInexistente);
    FgCCosto.fijarDescripcion(Row, rs.Texto(QStringLiteral("DESCRIPCION")));
    // An empty Titulo counts as not being a title.
    if (!rs.Texto(QStringLiteral("Titulo")).isEmpty() && rs.Campo(QStringLiteral("Titulo")).toBool())
        return fallar(mensajes::kCentroEsTitulo);
    for (int r = 1; r < FgCCosto.Rows(); ++r) {
        // The row under check may already hold this code, as it does when ValidaLineas runs, and
        // would otherwise be reported as its own duplicate.
        if (r == Row) continue;
        if (RecortarBlancos(FgCCosto.TextMatrix(r, GrillaCCosto::kCCosto))
                .compare(texto, Qt::CaseInsensitive) == 0)
            return fallar(mensajes::centroRepetido(FgCCosto.TextMatrix(r, GrillaCCosto::kLinea)));
    }
}

// ---- Balance labels ----

void ModeloFrmConfirmaCCosto::ObtenerRestoImporte() {
    // Recomputes the four labels from the grid's amounts. The lblResto pair shows what is
    // allocated, the lblSaldo pair what is left. For a line of 100 with rows of 50.25 and 49.75,
    // the running sum goes to 50, then 99.75 rounds to 100, so the colour is green and the balance
    // 0.
    const int n = decimales();
    // The allocated amount is kept in whole units, rounded half to even after each row.
    Moneda asignado;
    for (int r = 1; r < FgCCosto.Rows(); ++r) {
        const Moneda importe = FgCCosto.fila(r).importe.leer();
        // Blank, non-numeric and negative amounts add nothing.
        if (importe > Moneda()) asignado = (asignado + importe).redondeado(0, Moneda::Redondeo::MitadPar);
    }
    lblRestoImporte = fmt(asignado);
    lblRestoPorc = fmt(PorcentajeDeImporte(asignado, importeLinea_, n));
    // The allocated sum is a whole number, so it is compared with the truncated line amount; the
    // balance below uses the full amount.
    colorSaldo = Truncado(importeLinea_) == asignado ? ColorSaldo::Verde : ColorSaldo::Rojo;
    const Moneda saldo = (importeLinea_ - asignado).redondeado(n, Moneda::Redondeo::MitadPar);
    lblSaldoImporte = fmt(saldo);
    lblSaldoPorc = fmt(PorcentajeDeImporte(saldo, importeLinea_, n));
    emit cambiado();
}

// ---- Lookup ----

void ModeloFrmConfirmaCCosto::CmdConsultar_Click() {
    // Puts a code picked from a list into the editor and submits it as if typed. An empty Tag, as
    // in the number columns, means there is nothing to look up.
    QString tag = RecortarBlancos(txtEdit2.Tag);
    if (tag.isEmpty() || es(tag, "FECHA") || es(tag, "ConsLotes")) return;
    QString codigo;
    if (es(tag, "CCOSTO")) {
        // Every cost centre is offered, not only the account's.
        PedidoLista pedido;
        pedido.titulo = QStringLiteral("Centros de Costo");
        pedido.sentencia = kSelectCCostos;
        pedido.columnaClave = QStringLiteral("Codigo");
        const auto eleccion = sesion_.dialogos.elegirDeLista(pedido);
        codigo = eleccion ? RecortarBlancos(eleccion->clave) : QString();
    } else {
        // A box whose Tag names a table looks it up by the table's descriptor.
        QString descripcion, clave, extra;
        herramientas::ConsultaTabla(sesion_.dialogos, tag, descripcion, clave, extra, true, QString());
        codigo = RecortarBlancos(clave);
    }
    // A list the database refused said so: the cell keeps what it had.
    if (sesion_.dialogos.listaRechazada() || codigo.isEmpty()) return;
    txtEdit2.texto = codigo;
    // escribirEditor ignores a hidden editor, so without this the picked code would not reach the
    // cell.
    txtEdit2.visible = true;
    emit cambiado();
    emit enfocar(ControlCCosto::Editor, false);
    // Sends the choice through the same path as a typed code followed by Enter, so it is validated
    // before being stored.
    EditorTeclaAbajo(Qt::Key_Return);
}

// ---- Acceptance and cancellation ----

bool ModeloFrmConfirmaCCosto::ValidaLineas() {
    // Runs the cost-centre rule again on each row and stops at the first refusal, leaving that row
    // current. Entering the first row also stores an open editor's text, so the sums in Validato
    // include it. Percentages and amounts are not checked here.
    HuboError = false;
    for (int r = 1; r < FgCCosto.Rows(); ++r) {
        GrillaEntraCelda(r, GrillaCCosto::kCCosto);
        // The rule reads the editor, not the grid. The editor is still hidden, so this copy is not
        // written back.
        txtEdit2.texto = FgCCosto.TextMatrix(r, GrillaCCosto::kCCosto);
        TextPropiedades(GrillaCCosto::kCCosto);
        CampoValida();
        if (HuboError) return false;
    }
    return true;
}

// The sums are added onto what the caller passes, so both must start at zero. Cells without a
// number count as 0.
bool ModeloFrmConfirmaCCosto::Validato(Moneda& Porc, Moneda& Importe) {
    for (int r = 1; r < FgCCosto.Rows(); ++r) {
        Importe += FgCCosto.fila(r).importe.leer();
        Porc += FgCCosto.fila(r).porcentaje.leer();
    }
    // The line amount as the person sees it, rounded to the configured decimals.
    const Moneda linea = importeLinea_.redondeado(decimales(), Moneda::Redondeo::MitadPar);
    // Either condition is enough. The second looks at amounts alone, so percentages that miss 100
    // through rounding do not block a distribution whose amounts match the line.
    return (Porc == Moneda::desdeEntero(100) && Importe == linea) ||
           (Importe - linea).abs() < Moneda::desdeDiezmilesimos(Moneda::kEscala / 2);
}

// Row checks come first, as the sums mean little while a code is invalid. When the totals fail,
// the message shows them and the window stays open for correction.
void ModeloFrmConfirmaCCosto::cmdAceptar_Click() {
    if (!ValidaLineas()) return;
    Moneda porcentajes, importes;
    if (Validato(porcentajes, importes)) {
        gCancelar = false;
        emit ocultar();
        return;
    }
    sesion_.dialogos.mensaje(mensajes::fueraDeLimites(fmt(importeLinea_), fmt(porcentajes), fmt(importes)),
                             estilo::kCritico, trelvada::mensajes::kTituloAtencionMayusculas);
}

void ModeloFrmConfirmaCCosto::CmdCancelar_Click() {
    // The grid keeps its edits; this flag is what tells the caller that the person did not accept
    // them.
    gCancelar = true;
    emit ocultar();
}

}  // namespace trelvada::ccostos
