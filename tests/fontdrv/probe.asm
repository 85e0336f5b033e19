; PROBE.COM - checks, after RUSFON.COM is resident, what a program sees.
; Exit code 0 when all is well, otherwise the number of the failed check:
;   2  AX=1130h BH=02h does not answer with the table int 44h points at
;   3  the character generator does not hold that table after installation
;   4  setting mode 83h changed video memory
;   5  the character generator does not hold that table after mode 83h
;   6  setting mode 03h did not clear video memory (the check of 4 proves
;      nothing then)
;   7  AH=0Fh, a request handed on, does not report mode 3

        cpu     8086
        org     100h

TEXT_SEG        equ     0B800h
FONT_SEG        equ     0A000h
MARK            equ     1E58h           ; 'X' yellow on blue

start:
        mov     ax, 3544h               ; ES:BX = table int 44h points at
        int     21h
        mov     [font_off], bx
        mov     [font_seg], es

        mov     ax, 1130h
        mov     bh, 02h
        int     10h                     ; ES:BP = the "8x14" font
        mov     al, 2
        cmp     bp, [font_off]
        jne     finish
        mov     bx, es
        cmp     bx, [font_seg]
        jne     finish

        mov     al, 3
        call    font_loaded
        jne     finish

        mov     ah, 0Fh                 ; mode 3, set by the installer
        int     10h
        and     al, 7Fh
        cmp     al, 03h
        mov     al, 7
        jne     finish

        mov     ax, TEXT_SEG
        mov     es, ax
        mov     word [es:0], MARK
        mov     word [es:3998], MARK    ; last cell of 80 x 25
        mov     ax, 0083h
        int     10h
        mov     ax, TEXT_SEG
        mov     es, ax
        mov     al, 4
        cmp     word [es:0], MARK
        jne     finish
        cmp     word [es:3998], MARK
        jne     finish

        mov     al, 5
        call    font_loaded
        jne     finish

        mov     ax, 0003h
        int     10h
        mov     ax, TEXT_SEG
        mov     es, ax
        mov     al, 6
        cmp     word [es:0], MARK
        je      finish

        mov     al, 0
finish:
        mov     ah, 4Ch
        int     21h

;---------------------------------------------------------------
; font_loaded: compares font block 0 in plane 2 (32 bytes per glyph) with
; the 16 lines of every glyph of the table at font_seg:font_off.
; Returns: ZF set if all 256 glyphs match. Destroys: BX, CX, DX, SI, DI, ES.
;---------------------------------------------------------------
font_loaded:
        push    ax
        push    ds
        cli
        call    open_plane2
        mov     ax, FONT_SEG
        mov     es, ax
        xor     di, di
        mov     si, [font_off]
        mov     ds, [font_seg]
        mov     bx, 256
.glyph:
        mov     cx, 16
        repe    cmpsb
        jne     .done
        add     di, 16                  ; the unused lines 16-31 of the cell
        dec     bx
        jnz     .glyph
.done:
        pushf
        call    close_plane2
        popf
        sti
        pop     ds
        pop     ax
        ret

; Maps plane 2 at A000h for reading (as the BIOS does to load a font).
open_plane2:
        mov     dx, 3C4h
        mov     ax, 0402h               ; sequencer: write plane 2
        out     dx, ax
        mov     ax, 0704h               ; sequencer: sequential, no odd/even
        out     dx, ax
        mov     dx, 3CEh
        mov     ax, 0204h               ; graphics: read plane 2
        out     dx, ax
        mov     ax, 0005h               ; graphics: no odd/even
        out     dx, ax
        mov     ax, 0406h               ; graphics: A000h, 64 KiB
        out     dx, ax
        ret

; Back to colour text: planes 0 and 1 at B800h. Keeps the flags.
close_plane2:
        mov     dx, 3C4h
        mov     ax, 0302h
        out     dx, ax
        mov     ax, 0304h
        out     dx, ax
        mov     dx, 3CEh
        mov     ax, 0004h
        out     dx, ax
        mov     ax, 1005h
        out     dx, ax
        mov     ax, 0E06h
        out     dx, ax
        ret

font_off        dw      0
font_seg        dw      0
