#include "electro/page.hpp"

#include "screen/help.hpp"
#include "screen/screen.hpp"

void print_lines(std::span<const page_line> lines) {
    for (const page_line& line : lines) print_at(line.row, line.col, *line.colour, line.text);
}

int read_fields(std::span<const value_field> fields, int prompt_colour, double* values) {
    for (size_t i = 0; i < fields.size(); ++i) {
        const value_field& f = fields[i];
        print_at(f.row, f.prompt_col, prompt_colour, f.prompt);
        if (input_real(f.row, f.field_col, box_colour, values[i]) == 1) return 1;
        cprintf("%s", f.unit);
    }
    return 0;
}

void print_result(int row, int col, const char* label, std::optional<double> value,
                  const char* unit) {
    print_at(row, col, box_colour, label);
    print_value(value, unit);
}

int start_pass(std::span<const page_line> lines, std::span<const value_field> fields,
               int prompt_colour, double* values) {
    help_forget();
    clear_work_area(text_colour);
    print_lines(lines);
    if (read_fields(fields, prompt_colour, values) == 0) return 0;
    clear_work_area(text_colour);
    return 1;
}

bool another_pass() {
    if (ask_another(box_colour) == 1) return true;
    clear_work_area(text_colour);
    return false;
}
