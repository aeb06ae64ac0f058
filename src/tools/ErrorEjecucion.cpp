#include "tools/ErrorEjecucion.h"

namespace trelvada::herramientas {

QString DescripcionError(qint64 numero) {
    switch (numero) {
        case ejecucion::kLlamadaNoValida:
            return QStringLiteral("Invalid procedure call or argument");
        case ejecucion::kDesbordamiento:
            return QStringLiteral("Overflow");
        case ejecucion::kFueraDeRango:
            return QStringLiteral("Subscript out of range");
        case ejecucion::kTipoIncorrecto:
            return QStringLiteral("Type mismatch");
        case ejecucion::kSinPila:
            return QStringLiteral("Out of stack space");
        case ejecucion::kObjetoNoFijado:
            return QStringLiteral("Object variable or With block variable not set");
        case ejecucion::kUsoNoValidoDeNull:
            return QStringLiteral("Invalid use of Null");
        case ejecucion::kObjetoRequerido:
            return QStringLiteral("Object required");
        case ejecucion::kClaveRepetida:
            return QStringLiteral("This key is already associated with an element of this collection");
        default:
            return QStringLiteral("Application-defined or object-defined error");
    }
}

void ErrorEjecucion(qint64 numero, const QString& origen) {
    throw ErrorTrelvada(numero, DescripcionError(numero), origen);
}

}  // namespace trelvada::herramientas
