<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CStatusIndicators</name>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Select # of Spells/&amp;Level to Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the number of spells per level to generate.
Levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;How to Use the Quorvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to use the Quorvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Spell &amp;Sources and Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the spell sources (books) and spell types that you wish to generate
Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spell List &amp;Editor...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the Spell List Editor to add, change and remove spells
Edit Spells</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New So&amp;urce File	Ctrl+K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creates a New Quorvane Spell Source file
New Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Generate!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate!
Generate!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Source &amp;File	Ctrl+M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves a Quorvane Source File
Save Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load Source File	Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loads a Quorvane Spell Source file
Load Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Document	Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Document...	Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Document	Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Document &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the printing options
Page Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase the selection
Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase everything
Erase All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find the specified text
Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Clipboard contents and a link to its source
Paste Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Clipboard contents with options
Paste Special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ind Next	F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat the last action
Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R&amp;eplace	Ctrl+H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace specific text with different text
Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select A&amp;ll	Ctrl+A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the entire document
Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split the active window into panes
Split</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Zellomir...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert new embedded object
New Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit linked objects
Edit Links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert object to different type
Convert Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate embedded or linked object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NUM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the window size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the window position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduce the window to an icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enlarge the window to full size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to the next document window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to the previous document window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the active window and prompts to save the documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the window to normal size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate Task List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close print preview mode
Cancel Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HowToUse</name>
    <message>
        <source>Quorvane Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description of the various options on the Quorvane:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spell Levels and Number of Spells to Generate:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Use the arrows next to each level&apos;s input box (or use the input box) to select the number of </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>spells to generate.  Make sure the &quot;level&quot; button is pressed to generate spells of that level. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default is off.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type and Source menus:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  These areas are for determining which sources (book) and type of spells (Magic-user, clerical, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wild Magic, etc.) you want to generate from.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Central Message Box:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  This box is the results box for everything you do in the program.  It will display the spells </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in a simple format.  If your QVL source file has page numbers, it will display page numbers, too.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Button:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  This should be obvious, but if not... it generates the random spells.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: You can use this program for any level based spell system (up to 10 levels.)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Generator Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Spell Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SourceFiles</name>
    <message>
        <source>Spell Source Files (*.qvl) | *.qvl; ||</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Source file has changed.  Save the changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You now have a clear spell list, ready to make your own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spell List Created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Quorvane Data Source File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error opening file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Quorvane Data Source File to Save to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error saving file: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
