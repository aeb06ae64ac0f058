#pragma once

#include <QString>

#include "correction/ModeloFrmModificaAsientos.h"

namespace trelvada::prueba {

// The person at the correction window: types `texto` into the cell (`fila`, `columna`) and presses
// Enter.
inline void escribirEnCelda(correccion::ModeloFrmModificaAsientos& m, qint64 fila, int columna,
                            const QString& texto) {
    m.MSFlexGrid1_EnterCell(fila, columna);
    m.MSFlexGrid1_KeyPress(texto.isEmpty() ? QChar(' ') : texto.front());
    m.TxtEdit_Change(texto);
    int enter = Qt::Key_Return;
    m.TxtEdit_KeyDown(enter);
}

}  // namespace trelvada::prueba
