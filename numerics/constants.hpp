// The physical constants and unit definitions every page computes with, in one table. Physical
// constants are the CODATA 2018 recommended values (Tiesinga et al., Rev. Mod. Phys. 93, 025010,
// 2021; physics.nist.gov/constants); units are their legal definitions. Each comment says
// whether the value is exact (fixed by the SI since 2019, or by a unit's definition) or measured
// (CODATA's value, with its relative standard uncertainty). A text on a page that states one of
// these shows the value used, rounded right to the digits it shows.
#pragma once

#include <numbers>

// ---- Mathematics -------------------------------------------------------------------------------

// pi to double precision (the double nearest to it).
inline constexpr double pi = std::numbers::pi;

// ---- Physical constants (CODATA 2018) ----------------------------------------------------------

// Speed of light in vacuum, c, m/s. Exact: a defining constant of the SI.
inline constexpr double speed_of_light = 299792458.0;
// Planck constant, h, J s. Exact: a defining constant of the SI (2019).
inline constexpr double planck_constant = 6.62607015e-34;
// Elementary charge, e, C. Exact: a defining constant of the SI (2019).
inline constexpr double elementary_charge = 1.602176634e-19;
// Planck constant in eV s, h / e. Exact, as both are; 4.135667696...e-15.
inline constexpr double planck_constant_ev = planck_constant / elementary_charge;
// Newtonian constant of gravitation, G, m^3 kg^-1 s^-2. Measured: CODATA 2018, 2.2e-5.
inline constexpr double gravitational_constant = 6.67430e-11;
// Vacuum electric permittivity, epsilon0, F/m. Measured since 2019: CODATA 2018, 1.5e-10.
inline constexpr double vacuum_permittivity = 8.8541878128e-12;
// Vacuum magnetic permeability, mu0, N/A^2. Measured since 2019: CODATA 2018, 1.5e-10.
inline constexpr double vacuum_permeability = 1.25663706212e-6;
// Coulomb constant k = 1 / (4 pi epsilon0), N m^2/C^2: CODATA 2018's epsilon0 gives
// 8.9875517923e9 to its eleven figures (1/(4 pi 8.8541878128e-12) = 8.98755179231e9).
inline constexpr double coulomb_constant = 8.9875517923e9;
// Electron mass, kg. Measured: CODATA 2018, 3.0e-10.
inline constexpr double electron_mass = 9.1093837015e-31;
// Proton mass, kg. Measured: CODATA 2018, 3.1e-10.
inline constexpr double proton_mass = 1.67262192369e-27;
// Neutron mass, kg. Measured: CODATA 2018, 5.7e-10.
inline constexpr double neutron_mass = 1.67492749804e-27;
// Standard acceleration of gravity, g_n, m/s^2. Exact: a conventional value (3rd CGPM, 1901).
inline constexpr double standard_gravity = 9.80665;

// ---- Units by their definitions ----------------------------------------------------------------

// The international foot, m. Exact (international yard and pound agreement, 1959).
inline constexpr double foot = 0.3048;
// The inch, cm: 1/12 foot. Exact.
inline constexpr double inch_cm = 2.54;
// The international avoirdupois pound, kg. Exact (1959 agreement).
inline constexpr double pound = 0.45359237;
// The international (statute) mile, m: 5280 feet. Exact.
inline constexpr double mile = 1609.344;
// The US liquid gallon, L: 231 cubic inches. Exact.
inline constexpr double us_gallon_litres = 3.785411784;
// The slug, kg: the mass a pound-force (a pound under standard gravity) accelerates by one foot
// per second squared, pound * g_n / foot = 14.593902937206...
inline constexpr double slug = pound * standard_gravity / foot;
// The electronvolt, J: e times one volt. Exact.
inline constexpr double electronvolt = elementary_charge;
// The kilowatt hour, J. Exact.
inline constexpr double kilowatt_hour = 3.6e6;
