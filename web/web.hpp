// The browser backend: shows the console model as text in the page and turns the page's key
// presses and clicks into the program's key codes. Only this backend knows about the page.
#pragma once

// Thrown out of the program once the user asks for it again after its last screen, or presses
// the page's restart button after a fault: the caller starts it afresh in the same page.
struct web_restart {};

// Makes the page the console's backend. The page has already mounted the settings storage and
// made it the working directory.
void web_start();
