/* Who made Ostrevin and where users reach them: shown in the about box, whose
   Yes opens the homepage, and in the program file's version information.
   Set the three values for a release here; these point nowhere real. */
#pragma once

#define PRODUCT_NAME "Ostrevin"
#define AUTHOR_LINE "Written by the Ostrevin developers"
#define CONTACT_ADDRESS "ostrevin@example.org"
#define HOMEPAGE_ADDRESS "https://ostrevin.example.org/"
