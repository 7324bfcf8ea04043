// The texts of the eight reference sheets, cell for cell as they appear on screen.
#include "reference/sheets.hpp"

#include "screen/screen.hpp"

namespace {

// Linear equations on the left, angular ones on the right; the letter before each │ names the
// quantity that the equation leaves out.
constexpr sheet_line constant_acceleration[] = {
    {4, 18, "<<<< CONSTANT ACCELERATION EQUATIONS >>>>"},
    {6, 10, "Linear Acceleration"},
    {6, 40, "Angular Acceleration"},
    {8, 10, "X   │     V = Vo + at"},
    {8, 40, "Θ    │  w = wo + αt"},
    {9, 10, "V   │  X-Xo = Vot + ½at²"},
    {9, 40, "w    │  Θ = wot + ½αt²"},
    {10, 10, "t   │    V² = Vo² + 2a(X-Xo)"},
    {10, 40, "t    │  w² = wo² + 2αΘ"},
    {11, 10, "a   │  X-Xo = ½(Vo+V)t"},
    {11, 40, "α    │  Θ = ½(wo+w)t"},
    {12, 10, "Vo  │  X-Xo = Vt - ½at²"},
    {12, 40, "wo   │  Θ = wt - ½αt²"},
    {14, 40, "V = wr"},
    {15, 40, "a(tang) = αr"},
    {16, 40, "a(radial) = V²/r"},
    {18, 10, "Range  R = (Vo²/g)*sin(2Θ)"},
    {19, 10, "Traj   y = (X*tan Θ) - (g/(2*(Vo*cos Θ)²))*X²"},
};

constexpr sheet_line work_energy_momentum[] = {
    {4, 22, "<<<< WORK - ENERGY - MOMENTUM >>>>"},
    {6, 10, "W    = ½kXi² - ½kXf²"},
    {6, 40, "a = V²/r"},
    {7, 10, "K    = ½mv²"},
    {7, 40, "f ≤ µsN"},
    {8, 10, "δU   = -W"},
    {8, 40, "P = mv"},
    {9, 10, "F(x) = -kx"},
    {10, 10, "U(y) = mgy"},
    {10, 40, "V1f = (m1-m2)/(m1+m2)*V1i"},
    {11, 40, "V2f = 2m1/(m1+m2)*V1i"},
    {12, 40, "J   = Fbar * δt"},
    {13, 10, "K    = ½Iw²"},
    {13, 40, "E   = ½mv² + U"},
    {14, 10, "I    = Icm + Mh²"},
    {14, 40, "E   = mc²"},
    {16, 10, "t = rFsinφ"},
    {17, 40, "hv  = Ex - Ey"},
    {19, 10, "Ui + Ki + Wother = Uf + Kf"},
    {20, 10, "W = ½Iwf² - ½Iwi² = Kf - Ki = δK"},
};

// No title line. The second Planck line starts at column 33 so that its colon stands under the
// colon of the line above.
constexpr sheet_line constants[] = {
    {5, 6, "1 kW∙h = 3.6e6 Joules"},
    {5, 42, "Earth Mass   = 5.97e24 kg"},
    {6, 6, "1 eV   = 1.6e-19 Joules"},
    {6, 42, "Earth Radius = 6.37e6 m"},
    {7, 6, "1 J    = 1 N∙m  =  0.738 ft∙lb"},
    {7, 42, "Moon Mass   = 7.35e22 kg"},
    {8, 6, "1 Watt = 1 J/s"},
    {8, 42, "Moon Radius = 1.74e6 m"},
    {9, 6, "1 hp   = 550 ft∙lb/s  = 746 Watts"},
    {9, 42, "Dist. earth to moon = 3.84e8 m"},
    {11, 6, "Speed of light (vacumn)    :2.99792458E8 m/s"},
    {12, 6, "Electron rest mass (Me)    :9.11e-31 kg"},
    {13, 6, "Proton rest mass   (Mp)    :1.67e-27 kg"},
    {14, 6, "Neutron rest mass  (Mn)    :1.675e-27 kg"},
    {16, 6, "Gravitational constant (G) :6.67e-11 meters cubed/s² ∙ kg"},
    {18, 6, "Planks Constant (h)        :6.63e-34 Joules ∙ sec"},
    {19, 33, ":4.14e-15 eV ∙ sec"},
};

constexpr sheet_line geometric_areas[] = {
    {5, 24, "<<<<<  Geometric Areas  >>>>>"},
    {7, 15, "Triangle        A = ½bh "},
    {8, 15, "Parallelogram   A = bh"},
    {9, 15, "Circle          A = πr²            C = 2πr"},
    {10, 15, "Cylinder        V = πr²h           S = 2πrh"},
    {11, 15, "Cone            V = 1/3πr²h        S = πrs"},
    {12, 15, "Sphere          V = 4/3πr(cubed)   S = 4πr²"},
    {13, 15, "Any cone        V = 1/3*(Base Area)*h"},
};

constexpr sheet_line graphing_formulas[] = {
    {5, 22, "<<<<<  Graphing Formulas  >>>>>>"},
    {7, 10, "Log - Linear    X = Ba^(md)  where a = any base"},
    {8, 10, "                (Log a X2 - Log a X1)/(d2-d1) = m"},
    {10, 10, "Log - Log       (Log Y1 - Log Y0)/(Log X1 - Log X0) = m"},
    {11, 10, "                Y1 = Bx^m"},
    {12, 10, "                Log y = mLogx + logB   where logB = b"},
};

constexpr sheet_line electrostatics[] = {
    {5, 25, "<<<<<  Electrostatics  >>>>>"},
    {7, 10, "Coulombs Law             -> F = k*q1*q2/r²"},
    {8, 10, "Field of a particle      -> E = k*Q/r²"},
    {9, 10, "Field effect on particle -> F = qE"},
    {10, 10, "Field of Dipole          -> E = (1/2πεo)*(P/z cubed)"},
    {11, 10, "Charged Disk             -> E = (σ/2εo)*(1-z/(√(z²+R²)))"},
    {12, 10, "Infinite Sheet           -> E = σ/2εo"},
    {14, 10, "Gauss' Law               -> Φ = q/εo"},
    {15, 10, "Charged conductor - Surf -> E = σ/εo"},
    {16, 10, "Line of charge - Infin   -> E = lamda/2π(εo)r"},
    {17, 10, "Sheet of charge - Infin  -> E = σ/2εo"},
    {18, 10, "Spherical Shell - r > R  -> E = k*q/r²"},
    {20, 10, "k = 1/4πεo N∙m²/C²"},
};

constexpr sheet_line capacitance[] = {
    {5, 25, "<<<<<  Capacitance  >>>>>"},
    {7, 10, "Capacitance Defined -->  q = CV"},
    {8, 10, "Parallel Plate Cap  -->  C = εoA/d"},
    {9, 10, "Cylindrical Cap.    -->  C = 2πεo(L/ln(b/a))"},
    {10, 10, "Spherical Cap.      -->  C = 4πεo(ab/(b-a))"},
    {11, 10, "Isolated Sphere     -->  C = 4πεoR [b->∞]"},
    {12, 10, "Potential Energy    -->  U = q²/2C = .5CV²"},
    {13, 10, "Energy Density      -->  u = .5εoE²"},
    {14, 10, "Series Capacitors   -->  1/Ceq = Σ1/Cn"},
    {15, 10, "Charging Cap.       -->  q = CE(1-e^(-t/RC))"},
    {16, 10, "Discharging Cap.    -->  q = qo e^(-t/RC)"},
};

constexpr sheet_line inductance[] = {
    {5, 25, "<<<<<  Inductance  >>>>>"},
    {7, 10, "Inductance Defined  -->  L   = NΦ/i"},
    {8, 10, "Solenoid Inductance -->  L/l = µon²A"},
    {9, 10, "Toroid Inductance   -->  L   = (µoN²h/2π)ln(b/a)"},
    {10, 10, "Self Induction      -->  E   = -L di/dt"},
    {11, 10, "Rise of current     -->  i   = E/R (1-e^(-t/tL))"},
    {12, 10, "Decay of current    -->  i   = i0 e^(-t/tL)"},
    {13, 10, "Magnetic Energy     -->  U   = .5Li²"},
    {14, 10, "Magnetic Density    -->  ub  = B²/2µo"},
    {15, 10, "Mutual Inductance   -->  E2  = -M di1/dt and E1 = -M di2/dt"},
};
} // namespace

const sheet reference_sheets[sheet_count] = {
    {constant_acceleration, &box_colour},
    {work_energy_momentum, &box_colour},
    {constants, &text_colour},
    {geometric_areas, &text_colour},
    {graphing_formulas, &text_colour},
    {electrostatics, &text_colour},
    {capacitance, &text_colour},
    {inductance, &text_colour},
};
