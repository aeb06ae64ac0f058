// The entry boxes above the grid and the cost-centre search list under txtCCosto.
#include "core/Formatos.h"
#include "costcentres/Mensajes.h"
#include "costcentres/ModeloFrmConfirmaCCosto.h"
#include "costcentres/TextoCCosto.h"

namespace trelvada::ccostos {

void ModeloFrmConfirmaCCosto::fijarTxtCCosto(const QString& texto) {
    txtCCosto = texto;
}

void ModeloFrmConfirmaCCosto::fijarTxtPorcentaje(const QString& texto) {
    txtPorcentaje = texto;
}

void ModeloFrmConfirmaCCosto::fijarTxtImporte(const QString& texto) {
    txtImporte = texto;
}

void ModeloFrmConfirmaCCosto::txtCCostoSoltarTecla() {
    const QString buscado = QLatin1Char('%') + RecortarBlancos(txtCCosto) + QLatin1Char('%');
    listVisible = true;
    list.clear();
    emit cambiado();
    Recordset rs = sesion_.datos.AbrirConsultaLeida(
        QStringLiteral("SELECT c.CCOSTO AS CCOSTO, t.DESCRIPCION AS DESCRIPCION FROM MA_CUENTASCCOSTO c "
                       "with(nolock) INNER JOIN TA_CCOSTO t ON c.CCOSTO = t.CODIGO WHERE c.CODIGO = ? AND "
                       "(t.CODIGO LIKE ? OR t.DESCRIPCION LIKE ?)"),
        {cuentaLista_, buscado, buscado});
    for (; !rs.Eof(); rs.MoveNext())
        list.append(
            {RecortarBlancos(rs.Texto(QStringLiteral("CCOSTO"))), rs.Texto(QStringLiteral("DESCRIPCION"))});
    emit cambiado();
}

void ModeloFrmConfirmaCCosto::txtCCostoTecla(int KeyCode) {
    if (KeyCode == Qt::Key_Down) {
        FocoEnLista = true;
        if (listVisible) emit enfocar(ControlCCosto::Lista, false);
    } else if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
        emit enfocar(ControlCCosto::TxtPorcentaje, true);
    }
}

void ModeloFrmConfirmaCCosto::txtCCostoPierdeFoco() {
    if (FocoEnLista) return;
    listVisible = false;
    list.clear();
    emit cambiado();
}

void ModeloFrmConfirmaCCosto::ListaClick(int indice) {
    if (indice < 0 || indice >= list.size()) return;
    txtCCosto = list[indice].codigo;
    emit cambiado();
}

void ModeloFrmConfirmaCCosto::ListaDobleClick(int indice) {
    ListaClick(indice);
    TomarDatosgrid();
}

void ModeloFrmConfirmaCCosto::ListaEnter() {
    TomarDatosgrid();
    txtCCostoTecla(Qt::Key_Return);
}

int ModeloFrmConfirmaCCosto::filaDeCCosto(const QString& texto) const {
    const QString buscado = RecortarBlancos(texto);
    for (int r = 1; r < FgCCosto.Rows(); ++r) {
        if (FgCCosto.TextMatrix(r, GrillaCCosto::kDescripcion).compare(buscado, Qt::CaseInsensitive) == 0 ||
            FgCCosto.TextMatrix(r, GrillaCCosto::kCCosto).compare(buscado, Qt::CaseInsensitive) == 0)
            return r;
    }
    return 0;
}

void ModeloFrmConfirmaCCosto::TomarDatosgrid() {
    const int fila = filaDeCCosto(txtCCosto);
    if (fila == 0) return;
    FilaActual = fila;
    GrillaEntraCelda(fila, GrillaCCosto::kImporte);
    FgCCosto.resaltar(fila, true);
    txtPorcentaje = FgCCosto.TextMatrix(fila, GrillaCCosto::kPorcentaje);
    txtImporte = FgCCosto.TextMatrix(fila, GrillaCCosto::kImporte);
    FocoEnLista = false;
    listVisible = false;
    emit cambiado();
}

void ModeloFrmConfirmaCCosto::txtPorcentajeEnter() {
    if (const QString texto = RecortarBlancos(txtPorcentaje); !texto.isEmpty()) {
        const auto valor = Moneda::leerTexto(texto);
        if (!valor) return fallar(mensajes::kIngreseValorNumerico);
        if (*valor > Moneda::desdeEntero(100) || *valor < Moneda())
            return fallar(mensajes::kPorcentajeFueraDeRango);
        txtImporte = fmt(ImporteDePorcentaje(importeLinea_, *valor, decimales()));
        txtPorcentaje = fmt(*valor);
        emit cambiado();
    }
    emit enfocar(ControlCCosto::TxtImporte, true);
}

void ModeloFrmConfirmaCCosto::txtImporteEnter() {
    if (const QString texto = RecortarBlancos(txtImporte); !texto.isEmpty()) {
        const auto valor = Moneda::leerTexto(texto);
        if (!valor) return fallar(mensajes::kIngreseValorNumerico);
        if (*valor < Moneda()) return fallar(mensajes::kIngreseValorPositivo);
        if (*valor > importeLinea_) return fallar(mensajes::kImporteMayorAlTotal);
        txtPorcentaje = fmt(PorcentajeDeImporte(*valor, importeLinea_, decimales()));
        txtImporte = fmt(*valor);
    }
    AsignarDatos();
}

void ModeloFrmConfirmaCCosto::AsignarDatos() {
    // The row is looked up again for the code in the box, so a row picked earlier for another
    // cost centre never receives these values.
    const int fila = filaDeCCosto(txtCCosto);
    if (fila > 0) {
        FilaActual = fila;
        // A box that reads as zero (or no number) leaves the cell as it is.
        const auto escribir = [&](const QString& caja, int columna) {
            const auto valor = Moneda::leerTexto(caja);
            if (!valor || valor->esCero()) return;
            const QString texto = fmt(*valor);
            if (texto.compare(FgCCosto.TextMatrix(fila, columna), Qt::CaseInsensitive) == 0) return;
            if (columna == GrillaCCosto::kPorcentaje)
                FgCCosto.fijarPorcentaje(fila, celda(*valor));
            else
                FgCCosto.fijarImporte(fila, celda(*valor));
        };
        escribir(txtPorcentaje, GrillaCCosto::kPorcentaje);
        escribir(txtImporte, GrillaCCosto::kImporte);
        GrillaEntraCelda(fila, GrillaCCosto::kImporte);
        FgCCosto.resaltar(fila, false);
    }
    txtCCosto.clear();
    txtPorcentaje.clear();
    txtImporte.clear();
    ObtenerRestoImporte();
}

}  // namespace trelvada::ccostos
