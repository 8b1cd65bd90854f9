/*
 * Builds two QML style documents as text, one for pipes and one for manholes. Both follow the same
 * path: header, renderer with its symbols, label settings, geometry type and closing tag. The
 * helpers each return a finished fragment, so the order of the appends is the order of the XML
 * elements. The styles refer to layer fields by name (diametro, situacao, trecho, declividade,
 * pv), so the exported layers must use those same names.
 */
#include "network_gis/qgis_style.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "network/network.h"
#include "network_gis/diameter_palette.h"
#include "network_table/result_table.h"

namespace esgotos::network_gis {
namespace {

// Covers both kinds of quote, so the result fits in an attribute delimited by either. Bytes other
// than the five special characters pass unchanged, which leaves UTF-8 text intact.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// The decimal separator is given as a point, whatever the language of the program's texts.
std::string Number(double value, int decimals) { return network_table::FormatFixed(value, decimals, '.'); }

// Only the value is escaped; the key must be a plain name.
std::string Prop(std::string_view key, std::string_view value) {
    return "<prop k=\"" + std::string(key) + "\" v=\"" + XmlEscaped(value) + "\"/>";
}

// Opens the <qgis> element and leaves it open; each style function closes it at its end.
std::string Header(bool labelsEnabled) {
    return std::string("<!DOCTYPE qgis PUBLIC 'http://mrcc.com/qgis.dtd' 'SYSTEM'>\n"
                       "<qgis version=\"3.22.0\" styleCategories=\"Symbology|Labeling\" labelsEnabled=\"") +
           (labelsEnabled ? "1" : "0") + "\">\n";
}

// A symbol layer drawn only where `expression` holds.
std::string EnabledWhen(std::string_view expression) {
    // The expression sits in an attribute, so its own quotes and its <> operator have to be
    // escaped.
    return "<data_defined_properties><Option type=\"Map\">"
           "<Option type=\"QString\" name=\"name\" value=\"\"/>"
           "<Option type=\"Map\" name=\"properties\"><Option type=\"Map\" name=\"enabled\">"
           "<Option type=\"bool\" name=\"active\" value=\"true\"/>"
           "<Option type=\"QString\" name=\"expression\" value=\"" +
           XmlEscaped(expression) +
           "\"/>"
           "<Option type=\"int\" name=\"type\" value=\"3\"/>"
           "</Option></Option>"
           "<Option type=\"QString\" name=\"type\" value=\"collection\"/>"
           "</Option></data_defined_properties>";
}

// An empty condition gives a line that is always drawn; otherwise the expression switches this
// symbol layer on or off for each feature.
std::string SimpleLine(std::string_view colour, double widthMm, std::string_view condition) {
    std::string layer = "<layer class=\"SimpleLine\" enabled=\"1\" locked=\"0\" pass=\"0\">";
    layer += Prop("line_color", colour);
    layer += Prop("line_width", Number(widthMm, 2));
    layer += Prop("line_width_unit", "MM");
    layer += Prop("line_style", "solid");
    layer += Prop("capstyle", "round");
    layer += Prop("joinstyle", "round");
    if (!condition.empty()) layer += EnabledWhen(condition);
    return layer + "</layer>";
}

// Text settings of a label: black on a white halo.
std::string Label(std::string_view expression, bool isExpression, std::string_view placement) {
    // `expression` is a QGIS expression when `isExpression` is true and a bare field name
    // otherwise. `placement` is inserted as ready XML, without escaping.
    return "<labeling type=\"simple\"><settings calloutType=\"simple\">"
           "<text-style fieldName=\"" +
           XmlEscaped(expression) + "\" isExpression=\"" + (isExpression ? "1" : "0") +
           "\" fontFamily=\"DejaVu Sans\" fontSize=\"8\" fontSizeUnit=\"Point\" textColor=\"0,0,0,255\""
           " textOpacity=\"1\" namedStyle=\"Regular\">"
           "<text-buffer bufferDraw=\"1\" bufferSize=\"0.7\" bufferSizeUnits=\"MM\""
           " bufferColor=\"255,255,255,255\" bufferOpacity=\"1\"/>"
           "</text-style>" +
           std::string(placement) +
           "<rendering obstacle=\"1\" scaleVisibility=\"0\" upsidedownLabels=\"0\"/>"
           "</settings></labeling>\n";
}

}  // namespace

std::string PipeStyleQml(const std::vector<double>& diametersMm) {
    // "existente" alone is an existing pipe without flags.
    constexpr std::string_view kFlagged = "\"situacao\" <> 'OK' AND \"situacao\" <> 'existente'";
    // Categories and symbols go into separate sections of the document, so one loop fills both
    // texts and they are appended afterwards.
    std::string categories, symbols;
    for (std::size_t i = 0; i < diametersMm.size(); ++i) {
        // The index is both the category's symbol reference and the symbol's name; the two must
        // agree for QGIS to pair them.
        const std::string index = std::to_string(i);
        // Written without decimals, as this is the value matched against the field diametro: 150.0
        // becomes "150".
        const std::string dn = Number(diametersMm[i], 0);
        categories += "<category render=\"true\" symbol=\"" + index + "\" value=\"" + dn + "\" label=\"DN " +
                      dn + "\"/>\n";
        // The width follows the position in the list, not the diameter itself: the first gets 0.6
        // mm, the fourth 1.35 mm, and from the eighth on (0.6 + 1.75 = 2.35) it is held at 2.2 mm.
        const double width = std::min(0.6 + 0.25 * static_cast<double>(i), 2.2);
        // Symbol layers are drawn in the order written, so the translucent red band comes first
        // and lies under the pipe. Being 1.6 mm wider, it shows 0.8 mm on each side.
        symbols += "<symbol type=\"line\" name=\"" + index +
                   "\" alpha=\"1\" clip_to_extent=\"1\" force_rhr=\"0\">" +
                   SimpleLine("227,26,28,160", width + 1.6, kFlagged) +
                   SimpleLine(RgbText(DiameterColourAt(i)) + ",255", width, {}) +
                   "</symbol>\n";
    }
    std::string qml = Header(true);
    qml += "<renderer-v2 type=\"categorizedSymbol\" attr=\"diametro\" symbollevels=\"0\" enableorderby=\"0\""
           " forceraster=\"0\">\n<categories>\n";
    qml += categories;
    qml += "</categories>\n<symbols>\n";
    qml += symbols;
    qml += "</symbols>\n</renderer-v2>\n";
    // In QGIS expressions double quotes name fields and single quotes hold text. A segment T1 of
    // 150 mm is labelled with its name, "DN 150" and "I" with the slope to five decimals.
    qml += Label(
        "\"trecho\" || '  DN ' || to_string(\"diametro\") || '  I ' || format_number(\"declividade\", 5)", true,
        "<placement placement=\"2\" placementFlags=\"10\" dist=\"1.2\" distUnits=\"MM\" repeatDistance=\"0\"/>");
    qml += "<layerGeometryType>1</layerGeometryType>\n</qgis>\n";
    return qml;
}

// Needs no categories: every manhole shares the one symbol, so the document is the same on each
// call.
std::string ManholeStyleQml() {
    std::string qml = Header(true);
    qml += "<renderer-v2 type=\"singleSymbol\" symbollevels=\"0\" enableorderby=\"0\" forceraster=\"0\">\n"
           "<symbols>\n<symbol type=\"marker\" name=\"0\" alpha=\"1\" clip_to_extent=\"1\" force_rhr=\"0\">"
           "<layer class=\"SimpleMarker\" enabled=\"1\" locked=\"0\" pass=\"0\">";
    qml += Prop("name", "circle");
    qml += Prop("color", "255,255,255,255");
    qml += Prop("outline_color", "0,0,0,255");
    qml += Prop("outline_width", "0.4");
    qml += Prop("outline_width_unit", "MM");
    qml += Prop("size", "2.6");
    qml += Prop("size_unit", "MM");
    qml += "</layer></symbol>\n</symbols>\n</renderer-v2>\n";
    // The label is the plain field pv, hence no expression.
    qml += Label("pv", false,
                 "<placement placement=\"0\" dist=\"1\" distUnits=\"MM\" quadOffset=\"2\"/>");
    qml += "<layerGeometryType>0</layerGeometryType>\n</qgis>\n";
    return qml;
}

}  // namespace esgotos::network_gis
