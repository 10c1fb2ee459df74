/*
 * Turns the fixture's JSON text into a Fixture. ParseFixture parses the text and gives the root to
 * a Reader, whose Document method works down through namespaces, objects and properties to single
 * values, filling the structures on the way. The first problem stores a message and sends false
 * straight up, so a half-filled Fixture is dropped and not returned. Keys the reader does not look
 * for are ignored, and absent sections keep the defaults of the Fixture types.
 */
#include "simulator/fixture_parser.h"

#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace sim {
namespace {

using Json = nlohmann::json;

// -2^63 and 2^63: the reals that an int64_t holds lie from the first up to below the second.
constexpr double kInt64Low = -9223372036854775808.0;
// INT64_MAX has no exact double and would round up to this value, so the upper bound has to be
// exclusive.
constexpr double kInt64End = 9223372036854775808.0;

struct TypeName {
    const char* name;
    uint16_t vt;
};

// Type names are matched exactly, including case. "VT" is missing here because Prop handles it
// before the table is searched.
constexpr TypeName kTypes[] = {
    {"EMPTY", kVtEmpty},
    {"NULL", kVtNull},
    {"I2", kVtI2},
    {"I4", kVtI4},
    {"UI1", kVtUi1},
    {"R4", kVtR4},
    {"R8", kVtR8},
    {"BOOL", kVtBool},
    {"BSTR", kVtBstr},
    {"I2[]", kVtArray | kVtI2},
    {"I4[]", kVtArray | kVtI4},
    {"R8[]", kVtArray | kVtR8},
    {"BSTR[]", kVtArray | kVtBstr},
    {"BOOL[]", kVtArray | kVtBool},
    {"UI1[]", kVtArray | kVtUi1},
};

// The reading methods return false after storing a message. Their `where` text grows on the way
// down, for example "namespace root\CIMV2 object 0 prop 2 (Name)", so that the message names the
// place. Outputs may be partly filled after a failure.
class Reader {
public:
    explicit Reader(std::string* error) : error_(error) {}

    // Returns false so that callers can report and leave in one statement. With a null error
    // pointer the message is dropped.
    bool Fail(const std::string& what) {
        if (error_) *error_ = what;
        return false;
    }

    bool Code(const Json& value, const std::string& where, uint32_t* out) {
        std::optional<uint32_t> code;
        if (value.is_string()) code = ParseCode(value.get<std::string>());
        // Keeps the low 32 bits, so a code can be written signed or unsigned: -2147217405 and
        // 2147749891 both give 0x80041003.
        if (value.is_number_integer()) code = static_cast<uint32_t>(value.get<int64_t>());
        if (!code) return Fail(where + ": not an error code");
        *out = *code;
        return true;
    }

    bool Integer(const Json& value, const std::string& where, int64_t* out) {
        // Values above the int64_t range wrap: 18446744073709551615 becomes -1.
        if (value.is_number_unsigned()) {
            *out = static_cast<int64_t>(value.get<uint64_t>());
            return true;
        }
        if (value.is_number_integer()) {
            *out = value.get<int64_t>();
            return true;
        }
        // A whole number written as a real, such as 1e3, within the 64 bits it is read into.
        const double real = value.is_number_float() ? value.get<double>() : 0.5;
        // The 0.5 stands in for input that is no number: it is not whole, so it falls through to
        // the error. The range test comes before the cast because converting a real outside
        // int64_t is undefined.
        if (std::trunc(real) == real && real >= kInt64Low && real < kInt64End) {
            *out = static_cast<int64_t>(real);
            return true;
        }
        return Fail(where + ": not an integer");
    }

    // Reads one value whose type code has no kVtArray bit. Integers and BOOL go to `integer`,
    // reals to `real` and strings to `text`; JSON types are not converted into each other, so 1 is
    // not accepted as a BOOL.
    bool Element(const Json& value, uint16_t vt, const std::string& where, Scalar* out) {
        switch (vt) {
            case kVtI2:
            case kVtI4:
            case kVtUi1: {
                int64_t v = 0;
                if (!Integer(value, where, &v)) return false;
                // A number too large for its type wraps and is not an error.
                out->integer = Wrap(v, vt);
                return true;
            }
            case kVtR4:
            case kVtR8:
                if (!value.is_number()) return Fail(where + ": not a number");
                out->real = value.get<double>();
                return true;
            case kVtBool:
                if (!value.is_boolean()) return Fail(where + ": not true or false");
                out->integer = value.get<bool>() ? 1 : 0;
                return true;
            case kVtBstr:
                if (!value.is_string()) return Fail(where + ": not a string");
                out->text = value.get<std::string>();
                return true;
        }
        // A backstop: the element types in kTypes other than EMPTY and NULL have a case above, and
        // Prop reads no value for those two.
        return Fail(where + ": no value expected");
    }

    bool Options(const Json& value, const std::string& where, Property* prop) {
        auto perSecond = value.find("perSecond");
        if (perSecond == value.end()) return true;
        if (!perSecond->is_number()) return Fail(where + ": perSecond is not a number");
        prop->perSecond = perSecond->get<double>();
        return true;
    }

    // An entry is a name, a type, a value if the type takes one, and then extras. `next` is the
    // index of the first extra: 3 for ["Load", "I4", 5, {"perSecond": 2}], but 2 for ["Load",
    // "NULL"].
    bool Prop(const Json& entry, const std::string& where, Property* prop) {
        if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string() || !entry[1].is_string())
            return Fail(where + ": expected [NAME, TYPE, VALUE, ...]");
        prop->name = entry[0].get<std::string>();
        const std::string type = entry[1].get<std::string>();
        const std::string at = where + " (" + prop->name + ")";
        size_t next = 2;
        if (type == "VT") {
            int64_t code = 0;
            if (entry.size() < 3 || !Integer(entry[2], at, &code))
                return Fail(at + ": VT needs a type code");
            prop->raw = true;
            // The code is kept as given, cut to 16 bits, without a look at kTypes. ["X", "VT", 8,
            // 7] gives a raw property with vt 8 and payload 7.
            prop->vt = static_cast<uint16_t>(code);
            next = 3;
        } else {
            const TypeName* known = nullptr;
            for (const TypeName& t : kTypes)
                if (type == t.name) known = &t;
            if (!known) return Fail(at + ": unknown type " + type);
            prop->vt = known->vt;
            if (prop->vt != kVtEmpty && prop->vt != kVtNull) {
                if (entry.size() < 3) return Fail(at + ": value missing");
                if (!Value(entry[2], at, prop)) return false;
                next = 3;
            }
        }
        // Extras may come in any order, and a later one overrides an earlier one. Null is skipped,
        // which also allows ["X", "NULL", null]. A bare number is accepted only as the payload of
        // a raw property.
        for (size_t i = next; i < entry.size(); ++i) {
            const Json& extra = entry[i];
            if (extra.is_object()) {
                if (!Options(extra, at, prop)) return false;
            } else if (prop->raw && extra.is_number()) {
                int64_t payload = 0;
                if (!Integer(extra, at, &payload)) return false;
                // Going through uint32_t drops the sign: a payload of -1 is stored as 4294967295.
                prop->scalar.integer = static_cast<uint32_t>(payload);
            } else if (!extra.is_null()) {
                return Fail(at + ": unexpected element");
            }
        }
        return true;
    }

    bool Value(const Json& value, const std::string& where, Property* prop) {
        if (!(prop->vt & kVtArray)) return Element(value, prop->vt, where, &prop->scalar);
        if (!value.is_array()) return Fail(where + ": not a list");
        // For "I2[]" vt is 0x2002 and the element type is 2. An empty list is valid, while a
        // single bad item fails the whole property.
        const uint16_t element = prop->vt & ~kVtArray;
        for (const Json& item : value) {
            Scalar scalar;
            if (!Element(item, element, where, &scalar)) return false;
            prop->elements.push_back(std::move(scalar));
        }
        return true;
    }

    bool Object(const Json& value, const std::string& where, FixtureObject* object) {
        if (!value.is_object()) return Fail(where + ": not an object");
        auto cls = value.find("class");
        if (cls == value.end() || !cls->is_string()) return Fail(where + ": class missing");
        object->className = cls->get<std::string>();
        auto path = value.find("path");
        if (path != value.end()) {
            if (!path->is_string()) return Fail(where + ": path is not a string");
            object->path = path->get<std::string>();
        }
        auto props = value.find("props");
        if (props != value.end()) {
            if (!props->is_array()) return Fail(where + ": props is not a list");
            for (size_t i = 0; i < props->size(); ++i) {
                Property prop;
                if (!Prop((*props)[i], where + " prop " + std::to_string(i), &prop)) return false;
                object->props.push_back(std::move(prop));
            }
        }
        // A fixture may give the path only as a __RELPATH property.
        if (object->path.empty()) {
            // The loop runs to the end, so the last string __RELPATH counts. Without one the path
            // stays empty, which is no error.
            for (const Property& prop : object->props)
                if (prop.name == "__RELPATH" && prop.vt == kVtBstr) object->path = prop.scalar.text;
        }
        return true;
    }

    bool Namespace(const std::string& name, const Json& value, FixtureNamespace* ns) {
        const std::string where = "namespace " + name;
        if (!value.is_object()) return Fail(where + ": not an object");
        ns->name = name;
        auto connect = value.find("connect");
        if (connect != value.end()) {
            uint32_t code = 0;
            if (!Code(*connect, where + " connect", &code)) return false;
            // Set only when the key is present, so that an explicit code of 0 differs from no
            // code.
            ns->connect = code;
        }
        auto objects = value.find("objects");
        if (objects != value.end()) {
            if (!objects->is_array()) return Fail(where + ": objects is not a list");
            for (size_t i = 0; i < objects->size(); ++i) {
                FixtureObject object;
                if (!Object((*objects)[i], where + " object " + std::to_string(i), &object))
                    return false;
                ns->objects.push_back(std::move(object));
            }
        }
        return true;
    }

    bool StringList(const Json& value, const std::string& where, std::vector<std::string>* out) {
        if (!value.is_array()) return Fail(where + ": not a list");
        for (const Json& item : value) {
            if (!item.is_string()) return Fail(where + ": not a string");
            out->push_back(item.get<std::string>());
        }
        return true;
    }

    bool Async(const Json& value, Fixture* fixture) {
        if (!value.is_object()) return Fail("async: not an object");
        int64_t number = 0;
        auto delay = value.find("delayMs");
        if (delay != value.end()) {
            if (!Integer(*delay, "async delayMs", &number)) return false;
            // Negative delays count as no delay.
            fixture->delayMs = number > 0 ? static_cast<uint32_t>(number) : 0;
        }
        auto batch = value.find("batch");
        if (batch != value.end()) {
            if (!Integer(*batch, "async batch", &number)) return false;
            // A batch holds at least one object: 0 and -5 both become 1.
            fixture->batch = number > 1 ? static_cast<uint32_t>(number) : 1;
        }
        return true;
    }

    bool FaultList(const Json& value, Faults* faults) {
        if (!value.is_object()) return Fail("faults: not an object");
        uint32_t code = 0;
        auto execQuery = value.find("execQuery");
        if (execQuery != value.end()) {
            if (!Code(*execQuery, "faults execQuery", &code)) return false;
            faults->execQuery = code;
        }
        auto compileFile = value.find("compileFile");
        if (compileFile != value.end()) {
            if (!Code(*compileFile, "faults compileFile", &code)) return false;
            faults->compileFile = code;
        }
        auto refuse = value.find("refuseAsync");
        if (refuse != value.end() &&
            !StringList(*refuse, "faults refuseAsync", &faults->refuseAsync))
            return false;
        auto status = value.find("status");
        if (status != value.end()) {
            if (!status->is_array()) return Fail("faults status: not a list");
            // Rules keep their order in the file, and a repeated substring keeps each of its
            // entries.
            for (const Json& rule : *status) {
                if (!rule.is_array() || rule.size() != 2 || !rule[0].is_string())
                    return Fail("faults status: expected [SUBSTRING, CODE]");
                if (!Code(rule[1], "faults status", &code)) return false;
                faults->status.emplace_back(rule[0].get<std::string>(), code);
            }
        }
        return true;
    }

    bool Document(const Json& root, Fixture* fixture) {
        if (!root.is_object()) return Fail("the fixture is not a JSON object");
        auto namespaces = root.find("namespaces");
        if (namespaces != root.end()) {
            if (!namespaces->is_object()) return Fail("namespaces: not an object");
            // This JSON type stores object keys sorted, so the namespaces arrive in key order and
            // not in the order of the file.
            for (auto it = namespaces->begin(); it != namespaces->end(); ++it) {
                FixtureNamespace ns;
                if (!Namespace(it.key(), it.value(), &ns)) return false;
                fixture->namespaces.push_back(std::move(ns));
            }
        }
        auto associations = root.find("associations");
        if (associations != root.end()) {
            if (!associations->is_object()) return Fail("associations: not an object");
            // The map entry is created before its list is read, so a key with an empty list is
            // still present in the result.
            for (auto it = associations->begin(); it != associations->end(); ++it)
                if (!StringList(it.value(), "associations " + it.key(),
                                &fixture->associations[it.key()]))
                    return false;
        }
        auto async = root.find("async");
        if (async != root.end() && !Async(*async, fixture)) return false;
        auto faults = root.find("faults");
        if (faults != root.end() && !FaultList(*faults, &fixture->faults)) return false;
        return true;
    }

    // Keeps the low bits that fit the type and reads them with its sign: 40000 as I2 gives -25536,
    // 300 as UI1 gives 44, and 4294967295 as I4 gives -1.
    static int64_t Wrap(int64_t value, uint16_t vt) {
        if (vt == kVtI2) return static_cast<int16_t>(static_cast<uint16_t>(value));
        if (vt == kVtUi1) return static_cast<uint8_t>(value);
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }

private:
    // Owned by the caller and may be null; it has to outlive the reader.
    std::string* error_;
};

}  // namespace

// Reads a decimal number or hex digits after 0x; "-2147217405" and "0x80041003" give the same
// code. A bare "0x" is too short to count as hex and then fails as a decimal at the x.
std::optional<uint32_t> ParseCode(std::string_view text) {
    // The C conversion functions need a terminated string, which a string_view does not promise.
    const std::string s(text);
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const char* begin = s.c_str() + (hex ? 2 : 0);
    // Without this check empty text would pass as 0, because the conversion stops at the
    // terminator at once.
    if (*begin == '\0') return std::nullopt;
    char* end = nullptr;
    const unsigned long long value =
        hex ? std::strtoull(begin, &end, 16) : std::strtoll(begin, &end, 10);
    // Anything left after the digits rejects the text. Hex must fit 32 bits; a decimal is reduced
    // to its low 32 bits, which is how a negative one becomes a code.
    if (*end != '\0' || (hex && value > 0xFFFFFFFFull)) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<Fixture> ParseFixture(std::string_view json, std::string* error) {
    // The final false turns parse exceptions off: bad text yields a discarded value, tested next.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    Fixture fixture;
    Reader reader(error);
    // The reader has already stored its message, so nothing is added here.
    if (!reader.Document(root, &fixture)) return std::nullopt;
    return fixture;
}

}  // namespace sim
