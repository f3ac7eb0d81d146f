/* Added to ld's own script for the Windows programs: the compilers'
   identification strings, which every object carries in .rdata$zzz, are
   left out of what is linked. */
SECTIONS
{
  /DISCARD/ : { *(.rdata$zzz) }
}
INSERT BEFORE .rdata;
