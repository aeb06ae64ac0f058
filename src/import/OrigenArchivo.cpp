#include "import/OrigenArchivo.h"

namespace trelvada::importacion {

OrigenArchivo::OrigenArchivo(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                             std::function<void(ModeloArchivo&)> mostrar)
    : sesion_(sesion), conexion_(conexion), cuenta_(std::move(cuenta)), mostrar_(std::move(mostrar)) {}

ModeloArchivo& OrigenArchivo::cargar() {
    if (!modelo_) {
        modelo_ = std::make_unique<ModeloArchivo>(sesion_, conexion_, cuenta_);
        modelo_->Cargar();
    }
    return *modelo_;
}

bool OrigenArchivo::MostrarVentana() {
    ModeloArchivo& m = cargar();
    mostrar_(m);
    return m.aceptado();
}

bool OrigenArchivo::ConectarProveedor() {
    cargar().ConectarProveedor(true, false);
    return conexion_.State() == 1;
}

RegistrosOrigen OrigenArchivo::Leer(const QString& select) {
    return LeerRegistrosOrigen(conexion_, select);
}

RegistrosOrigen LeerRegistrosOrigen(ConexionOrigen& conexion, const QString& select) {
    RegistrosOrigen r;
    RecordsetOrigen rs = conexion.AbrirRecordset(select);
    for (int i = 0; i < rs.cantidadCampos(); ++i) r.columnas << rs.nombreCampo(i);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList fila;
        fila.reserve(r.columnas.size());
        for (int i = 0; i < r.columnas.size(); ++i) fila << rs.Campo(i);
        r.filas.push_back(std::move(fila));
    }
    rs.Cerrar();
    return r;
}

}  // namespace trelvada::importacion
