#include "screen/page.hpp"

#include "screen/help.hpp"
#include "screen/screen.hpp"

#include <vector>

namespace {

// A text at the cursor, as it stands.
void print_text(std::string_view text) {
    if (!text.empty()) cprintf("%.*s", static_cast<int>(text.size()), text.data());
}

} // namespace

void show_lines(std::span<const page_line> lines) {
    for (const page_line& l : lines) print_at(l.row, l.col, *l.colour, l.text);
}

void start_page(std::span<const page_line> lines) {
    help_forget();
    clear_work_area(text_colour);
    show_lines(lines);
}

bool ask_field(const page_field& f, double& value) {
    print_at(f.row, f.col, *f.colour, f.prompt);
    const help_keys_scope keys(help_keys::real_field, f.note);
    if (input_real(f.row, f.field_col, box_colour, value) == 1 && !f.esc_as_enter) return false;
    if (value == 0.0 && !f.fallback_text.empty()) {
        value = f.fallback;
        print_at(f.row, f.field_col, box_colour, f.fallback_text);
    } else {
        print_text(f.unit);
    }
    return true;
}

bool ask_fields(std::span<const page_field> fields, std::span<double> values) {
    for (size_t k = 0; k < fields.size(); ++k)
        if (!ask_field(fields[k], values[k])) return false;
    return true;
}

bool ask_page(const page_layout& p, std::span<double> values) {
    start_page(p.lines);
    return ask_fields(p.fields, values);
}

void run_page(const page_layout& p, const std::function<void(std::span<const double>)>& results) {
    std::vector<double> values(p.fields.size());
    while (ask_page(p, values)) {
        results(values);
        if (ask_another(box_colour) != 1) break;
    }
    clear_work_area(text_colour);
}

void show_label(const page_result& r) { print_at(r.row, r.col, *r.colour, r.label); }

void show_result(const page_result& r, std::optional<double> value) {
    show_label(r);
    print_value(value, r.unit);
}

void show_result_text(const page_result& r, std::string_view text) {
    show_label(r);
    result_written(r.row, cursor_col());
    print_text(text);
}
