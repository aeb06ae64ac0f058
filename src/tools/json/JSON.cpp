#include "tools/json/JSON.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "tools/ErrorEjecucion.h"
#include "tools/Mensajes.h"

namespace trelvada::herramientas::json {

namespace {

thread_local QString tErrorJson;

const QString kFinLinea = QStringLiteral("\r\n");

// Thrown past every member handler: nesting this deep ends the whole reading.
struct ProfundidadExcedida {};

bool esCaracterNumero(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.' || u == u'e' || u == u'E';
}

int valorHex(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

class Lector {
  public:
    explicit Lector(const QString& texto) : texto_(texto), t_(texto.constData()), n_(texto.size()) {}

    Valor leer() {
        SkipBlanks();
        if (pos_ < n_ && t_[pos_] == QLatin1Char('{')) return leerRaiz(&Lector::ReadObject);
        if (pos_ < n_ && t_[pos_] == QLatin1Char('[')) return leerRaiz(&Lector::ReadArray);
        tErrorJson = mensajes::kJsonNoValido;
        return {};
    }

  private:
    // One more level of objects and lists while it lives.
    class Nivel {
      public:
        explicit Nivel(Lector& l) : l_(l) {
            if (l_.profundidad_ >= kProfundidadMaxima) throw ProfundidadExcedida{};
            ++l_.profundidad_;
        }
        ~Nivel() { --l_.profundidad_; }
        Nivel(const Nivel&) = delete;
        Nivel& operator=(const Nivel&) = delete;

      private:
        Lector& l_;
    };

    Valor leerRaiz(Valor (Lector::*leerValor)()) {
        try {
            return (this->*leerValor)();
        } catch (const ProfundidadExcedida&) {
            anotar(mensajes::errorEnTramo(DescripcionError(ejecucion::kSinPila), tramo(pos_, 20)));
        } catch (const ErrorTrelvada&) {
            // Raised outside the member handling: the reading gives nothing.
        }
        return {};
    }

    bool en(char16_t c) const { return pos_ < n_ && t_[pos_].unicode() == c; }

    // Up to `largo` characters from position `desde` (fewer at the end of the text).
    QString tramo(qsizetype desde, qsizetype largo) const {
        desde = std::min(desde, n_);
        return texto_.mid(desde, std::min(largo, n_ - desde));
    }
    QString ultimos20() const { return texto_.right(20); }
    // The rest of the text an error quotes, cut so that a long faulty text cannot make the error
    // text grow with the square of its length.
    QString resto() const { return tramo(pos_, 40); }
    QString posicion() const { return QString::number(pos_ + 1); }

    static void anotar(const QString& mensaje) {
        tErrorJson += mensaje;
        tErrorJson += kFinLinea;
    }

    // Blanks, tabs, line ends, parentheses and comments; S: a "/" or "*" was just seen, C: inside
    // a comment, B: inside a block comment.
    void SkipBlanks() {
        bool s = false, c = false, b = false;
        for (; pos_ < n_; ++pos_) {
            switch (t_[pos_].unicode()) {
                case u'\r':
                case u'\n':
                    s = false;
                    if (!b) c = false;
                    break;
                case u'\t':
                case u' ':
                case u'(':
                case u')':
                    if (c) s = false;
                    break;
                case u'/':
                    if (!b) {
                        c = s;  // a second slash starts a line comment; a single one ends one
                        s = !s;
                    } else if (s) {
                        s = c = b = false;
                    }
                    break;
                case u'*':
                    if (b) {
                        s = true;  // "*/" may follow
                    } else if (c) {
                        // a star inside a line comment is just text
                    } else if (!s) {
                        s = true;
                    } else {
                        s = false;
                        c = b = true;
                    }
                    break;
                default:
                    if (!c) return;
                    s = false;
            }
        }
    }

    Valor ReadValue() {
        SkipBlanks();
        if (pos_ >= n_) return ReadNumber();
        switch (t_[pos_].unicode()) {
            case u'{':
                return ReadObject();
            case u'[':
                return ReadArray();
            case u'"':
            case u'\'':
                return Valor(ReadString());
            case u't':
            case u'f':
                return Valor(ReadBoolean());
            case u'n':
                return ReadNull();
            default:
                return ReadNumber();
        }
    }

    // Before each member or item: the closing mark ends the container, a comma is passed over,
    // and the end of the text notes the missing mark and ends it too.
    bool finDeContenedor(char16_t cierre) {
        SkipBlanks();
        if (en(cierre)) {
            ++pos_;
            return true;
        }
        if (en(u',')) {
            ++pos_;
            SkipBlanks();
        } else if (pos_ >= n_) {
            anotar(mensajes::faltaCierre(QChar(cierre), ultimos20()));
            return true;
        }
        return false;
    }

    Valor ReadObject() {
        Nivel nivel(*this);
        // Members gather on the reader's stack and move once into a dictionary of their exact size.
        const size_t base = pilaMiembros_.size();
        QHash<QString, qsizetype> claves;  // only past Diccionario::kPequeno members
        auto repetida = [&](const QString& clave) {
            if (!claves.isEmpty()) return claves.contains(clave);
            return std::any_of(pilaMiembros_.begin() + base, pilaMiembros_.end(),
                               [&](const Diccionario::Miembro& m) { return m.first == clave; });
        };
        SkipBlanks();
        ++pos_;
        while (!finDeContenedor(u'}')) {
            QString clave = ReadKey();
            try {
                Valor v = ReadValue();
                if (repetida(clave)) ErrorEjecucion(ejecucion::kClaveRepetida, QStringLiteral("JSON"));
                pilaMiembros_.emplace_back(std::move(clave), std::move(v));
                const qsizetype cuantos = static_cast<qsizetype>(pilaMiembros_.size() - base);
                if (cuantos == Diccionario::kPequeno + 1) {
                    for (size_t j = base; j < pilaMiembros_.size(); ++j)
                        claves.insert(pilaMiembros_[j].first, qsizetype(j));
                } else if (cuantos > Diccionario::kPequeno + 1) {
                    claves.insert(pilaMiembros_.back().first, cuantos);
                }
            } catch (const ErrorTrelvada& e) {
                anotar(mensajes::errorEnTramo(e.info().descripcion, clave));
                break;
            }
        }
        std::vector<Diccionario::Miembro> miembros(std::make_move_iterator(pilaMiembros_.begin() + base),
                                                   std::make_move_iterator(pilaMiembros_.end()));
        pilaMiembros_.resize(base);
        return Valor(std::make_shared<Diccionario>(std::move(miembros)));
    }

    Valor ReadArray() {
        Nivel nivel(*this);
        const size_t base = pilaItems_.size();
        SkipBlanks();
        ++pos_;
        while (!finDeContenedor(u']')) {
            const qsizetype antes = pos_;
            try {
                Valor v = ReadValue();
                pilaItems_.push_back(std::move(v));
            } catch (const ErrorTrelvada& e) {
                anotar(mensajes::errorEnTramo(e.info().descripcion, tramo(pos_, 20)));
                break;
            }
            // A bad true, false or null leaves the position where it was: reading on would meet
            // it again for ever, so the list ends here (its message is already recorded).
            if (pos_ == antes && pos_ < n_) break;
        }
        std::vector<Valor> items(std::make_move_iterator(pilaItems_.begin() + base),
                                 std::make_move_iterator(pilaItems_.end()));
        pilaItems_.resize(base);
        return Valor(std::make_shared<Lista>(std::move(items)));
    }

    QString ReadKey() {
        SkipBlanks();
        // The key is built only when its characters are not one run of the text (a blank or a
        // quote inside it); a run is taken as it stands, shared with equal keys read before.
        QString clave;
        bool armada = false;
        qsizetype inicio = pos_, fin = pos_;
        auto agregar = [&](QChar c) {
            if (!armada && (fin == inicio || fin == pos_)) {
                if (fin == inicio) inicio = pos_;
                fin = pos_ + 1;
                return;
            }
            if (!armada) {
                clave = QString(t_ + inicio, fin - inicio);
                armada = true;
            }
            clave += c;
        };
        auto resultado = [&] { return armada ? clave : compartida(inicio, fin - inicio); };
        bool dobles = false, simples = false;
        while (pos_ < n_) {
            const char16_t c = t_[pos_].unicode();
            if (c == u'"' || c == u'\'') {
                ++pos_;
                bool& comillas = c == u'"' ? dobles : simples;
                comillas = !comillas;
                if (!comillas) {
                    SkipBlanks();
                    if (!en(u':')) {
                        const QString k = resultado();
                        anotar(mensajes::claveNoValida(posicion(), k));
                        return k;
                    }
                }
            } else if (c == u':') {
                if (!dobles && !simples) {
                    ++pos_;
                    return resultado();
                }
                agregar(QLatin1Char(':'));
                ++pos_;
            } else if (c == u'\r' || c == u'\n' || c == u'\t' || c == u' ') {
                ++pos_;
            } else {
                agregar(QChar(c));
                ++pos_;
            }
        }
        return resultado();
    }

    // The same keys come again in every record of a list: one shared copy of each short one.
    QString compartida(qsizetype desde, qsizetype largo) {
        constexpr qsizetype kLargoMaximo = 64;
        constexpr size_t kCantidadMaxima = 4096;
        if (largo == 0) return {};
        const std::u16string_view vista(reinterpret_cast<const char16_t*>(t_ + desde),
                                        static_cast<size_t>(largo));
        if (largo > kLargoMaximo) return QString(t_ + desde, largo);
        if (const auto it = claves_.find(vista); it != claves_.end()) return it->second;
        QString nueva(t_ + desde, largo);
        if (claves_.size() < kCantidadMaxima)
            claves_.emplace(std::u16string_view(reinterpret_cast<const char16_t*>(nueva.constData()),
                                                static_cast<size_t>(largo)),
                            nueva);
        return nueva;
    }

    QString ReadString() {
        SkipBlanks();
        const QChar comilla = t_[pos_];
        ++pos_;
        QString s;
        qsizetype inicio = pos_;  // start of the run of plain characters not yet added
        while (pos_ < n_) {
            const QChar c = t_[pos_];
            if (c == comilla) {
                s.append(t_ + inicio, pos_ - inicio);
                ++pos_;
                return s;
            }
            if (c != QLatin1Char('\\')) {
                ++pos_;
                continue;
            }
            s.append(t_ + inicio, pos_ - inicio);
            ++pos_;
            if (pos_ < n_) {
                const char16_t e = t_[pos_].unicode();
                switch (e) {
                    case u'"':
                    case u'\\':
                    case u'/':
                    case u'\'':
                        s += QChar(e), ++pos_;
                        break;
                    case u'b':
                        s += QChar(0x08), ++pos_;
                        break;
                    case u'f':
                        s += QChar(0x0C), ++pos_;
                        break;
                    case u'n':
                        s += QChar(0x0A), ++pos_;
                        break;
                    case u'r':
                        s += QChar(0x0D), ++pos_;
                        break;
                    case u't':
                        s += QChar(0x09), ++pos_;
                        break;
                    case u'u': {
                        ++pos_;
                        int codigo = 0;
                        for (qsizetype i = pos_; i < std::min(pos_ + 4, n_); ++i) {
                            const int v = valorHex(t_[i].unicode());
                            if (v < 0) break;
                            codigo = codigo * 16 + v;
                        }
                        s += QChar(static_cast<char16_t>(codigo));
                        pos_ += 4;  // may pass the end of the text
                        break;
                    }
                    default:
                        break;  // the backslash is dropped; the character is read as it is
                }
            }
            inicio = std::min(pos_, n_);
        }
        if (inicio < n_) s.append(t_ + inicio, n_ - inicio);
        return s;
    }

    Valor ReadNumber() {
        SkipBlanks();
        const qsizetype inicio = pos_;
        while (pos_ < n_ && esCaracterNumero(t_[pos_])) ++pos_;
        if (pos_ >= n_) return {};  // the text ended while collecting
        return Valor(Decimal::desdeTexto(QStringView(t_ + inicio, pos_ - inicio)));
    }

    bool sigue(QLatin1String palabra) const {
        return n_ - pos_ >= palabra.size() &&
               QStringView(t_ + pos_, palabra.size()).compare(palabra, Qt::CaseSensitive) == 0;
    }

    bool ReadBoolean() {
        SkipBlanks();
        if (sigue(QLatin1String("true"))) {
            pos_ += 4;
            return true;
        }
        if (sigue(QLatin1String("false"))) {
            pos_ += 5;
            return false;
        }
        anotar(mensajes::booleanoNoValido(posicion(), resto()));
        return false;
    }

    Valor ReadNull() {
        SkipBlanks();
        if (sigue(QLatin1String("null"))) {
            pos_ += 4;
            return Valor(Valor::Nulo{});
        }
        anotar(mensajes::nuloNoValido(posicion(), resto()));
        return {};
    }

    const QString& texto_;
    const QChar* t_;
    qsizetype n_;
    qsizetype pos_ = 0;
    int profundidad_ = 0;
    std::vector<Diccionario::Miembro> pilaMiembros_;
    std::vector<Valor> pilaItems_;
    // Each view points into the text of the key it maps to, which the map keeps alive.
    std::unordered_map<std::u16string_view, QString> claves_;
};

}  // namespace

Valor ReadJson(const QString& texto) {
    tErrorJson.clear();
    return Lector(texto).leer();
}

QString JsonErrorText() {
    return tErrorJson;
}

}  // namespace trelvada::herramientas::json
