#include "import/OrigenArchivo.h"

#include "core/Configuracion.h"

namespace trelvada::importacion {

OrigenArchivo::OrigenArchivo(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta,
                             std::function<void(ModeloArchivo&)> mostrar)
    : sesion_(sesion), conexion_(conexion), cuenta_(std::move(cuenta)), mostrar_(std::move(mostrar)) {}

bool OrigenArchivo::MostrarVentana() {
    olvidarAceptado();
    modelo_ = std::make_unique<ModeloArchivo>(sesion_, conexion_, cuenta_);
    modelo_->Cargar();
    mostrar_(*modelo_);
    if (modelo_->aceptado()) recordarAceptado(*modelo_);
    return modelo_->aceptado();
}

void OrigenArchivo::recordarAceptado(const ModeloArchivo& ventana) {
    // As the settings store them: trimmed.
    aceptado_ = Aceptado{ventana.Tabla, ventana.ODBC, ventana.Sentencia.trimmed(), ventana.vista()};
}

std::optional<QString> OrigenArchivo::SentenciaAceptada() const {
    if (!aceptado_) return std::nullopt;
    return aceptado_->sentencia;
}

bool OrigenArchivo::ConectarProveedor() {
    // The account's stored file and the model's connection step: it reads the file once and tells
    // the person why it did not open. The connection needs nothing else of the settings.
    ModeloArchivo origen(sesion_, conexion_, cuenta_);
    if (aceptado_) {
        origen.Tabla = aceptado_->archivo;
        origen.ODBC = aceptado_->conexion;
        // The file the person looked at is the one imported, or nothing is.
        if (aceptado_->vista && aceptado_->vista->ruta == origen.Tabla.trimmed())
            origen.HuellaExigida = aceptado_->vista->huella;
    } else {
        const QString cuenta = cuenta_ ? cuenta_() : QString();
        origen.Tabla = core::Cfg(sesion_, claveOrigen(cuenta, sufijo::kArchivo));
        origen.ODBC = core::Cfg(sesion_, claveOrigen(cuenta, sufijo::kConexion));
    }
    origen.ConectarProveedor(true, false);
    return conexion_.State() == 1;
}

std::unique_ptr<LecturaOrigen> OrigenArchivo::Leer(const QString& select) {
    return AbrirLectura(conexion_, select);
}

namespace {

class LecturaRecordset : public LecturaOrigen {
  public:
    LecturaRecordset(RecordsetOrigen rs, QString archivo, QStringList notas)
        : rs_(std::move(rs)), archivo_(std::move(archivo)), notas_(std::move(notas)) {
        for (int i = 0; i < rs_.cantidadCampos(); ++i) columnas_ << rs_.nombreCampo(i);
    }
    QStringList columnas() const override { return columnas_; }
    bool siguiente(QVariantList& fila) override {
        if (!primera_) rs_.MoveNext();
        primera_ = false;
        if (rs_.Eof()) return false;
        fila.clear();
        for (int i = 0; i < columnas_.size(); ++i) fila << rs_.Campo(i);
        return true;
    }
    QString archivo() const override { return archivo_; }
    QStringList notas() const override { return notas_; }

  private:
    RecordsetOrigen rs_;
    QString archivo_;
    QStringList notas_;
    QStringList columnas_;
    bool primera_ = true;  // the recordset opens on its first row
};

}  // namespace

std::unique_ptr<LecturaOrigen> AbrirLectura(ConexionOrigen& conexion, const QString& select) {
    return std::make_unique<LecturaRecordset>(conexion.AbrirRecordset(select), conexion.ruta(),
                                              conexion.origen() ? conexion.origen()->notas() : QStringList());
}

}  // namespace trelvada::importacion
