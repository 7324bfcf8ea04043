#include "screen/help.hpp"

#include "screen/overlay.hpp"

namespace {

const help_entry* current_entry = nullptr;
std::vector<double> current_values;
help_keys current_keys = help_keys::none;
std::span<const std::string_view> current_note;

} // namespace

help_page_scope::help_page_scope(const help_entry& entry)
    : outer(current_entry), outer_values(std::move(current_values)) {
    current_entry = &entry;
    current_values.clear();
}

help_page_scope::~help_page_scope() {
    current_entry = outer;
    current_values = std::move(outer_values);
}

help_keys_scope::help_keys_scope(help_keys keys, std::span<const std::string_view> note)
    : outer(current_keys), outer_note(current_note) {
    current_keys = keys;
    current_note = note;
}

help_keys_scope::~help_keys_scope() {
    current_keys = outer;
    current_note = outer_note;
}

void help_record(std::initializer_list<double> values) { current_values.assign(values); }

void help_record(std::span<const double> values) {
    current_values.assign(values.begin(), values.end());
}

void help_forget() { current_values.clear(); }

std::vector<std::string> help_lines() {
    std::vector<std::string> lines;
    for (std::string_view line : current_note) lines.emplace_back(line);
    if (current_entry) {
        for (std::string_view line : current_entry->text) lines.emplace_back(line);
        if (current_entry->working && !current_values.empty())
            current_entry->working(current_values, lines);
    }
    return lines;
}

void reset_help_state() {
    current_entry = nullptr;
    current_values.clear();
    current_keys = help_keys::none;
    current_note = {};
}

// The window itself is still to come; until then F1 opens nothing and the screen stays.
void help_open() {}
